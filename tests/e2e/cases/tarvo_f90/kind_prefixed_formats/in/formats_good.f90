program formats
  implicit none
  integer, parameter :: ascii = 1
  integer :: n
  real :: x
  n = 42
  x = 1.5
  print 1_'(I4)', n
  write (*, 1_'(F8.3)') x
  write (*, fmt=1_"(A)") 'done'
  print ascii_'(I4)', n
  print 10, n
10 format (I4)
end program formats
