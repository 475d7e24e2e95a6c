program formats
  implicit none
  integer :: n
  n = 42
  print 10, n
end program formats
