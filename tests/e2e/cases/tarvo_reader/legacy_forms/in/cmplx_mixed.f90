program p
  real :: x
  integer :: i
  complex :: z
  x = 1.0
  i = 2
  z = cmplx(x, i)
  print *, z
end program p
