program strict
  implicit none
  real :: x, y
  x = sqrt(4.0)
  y = SQRT(4.0)
  print *, x, y
end program strict
