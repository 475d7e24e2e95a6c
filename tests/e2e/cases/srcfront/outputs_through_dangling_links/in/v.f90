module m
  integer :: k
end module m
program v
  use m
  k = 1
  print *, k
end program v
