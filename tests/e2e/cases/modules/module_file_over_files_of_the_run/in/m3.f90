module m3
  use m1
  integer :: b = 2
end module m3
