program w
  implicit none
  integer :: alpha, beta
  alpha = 1
  beta = alpha + 2 + alpha * 3 + alpha * 4 + alpha * 5 + alpha * 6 + alpha * 7 + &
         gamma
  beta = delta
  print *, beta
end
