! Kind-prefixed character constants as formats.
program formats
  use kinds_mod
  implicit none
  integer :: n
  real(wp) :: x
  n = 42
  x = pi
  print 1_'(I4)', n
  write (*, 1_'(F8.3)') x
  write (*, fmt=1_"(A)") 'done'
end program formats
