! BADDRESS and INT2 are names of Compaq Visual Fortran; IINT is one of the
! DEC dialects only.
program compaq
  implicit none
  integer*2 i2
  integer*4 k
  real a(4), x
  a = 0.0
  x = 2.5
  k = baddress(a)
  i2 = int2(x)
  i2 = iint(x)
  print *, k, i2
end program compaq
