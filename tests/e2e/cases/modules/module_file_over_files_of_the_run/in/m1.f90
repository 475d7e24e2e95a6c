module m1
  integer :: a = 1
end module m1
