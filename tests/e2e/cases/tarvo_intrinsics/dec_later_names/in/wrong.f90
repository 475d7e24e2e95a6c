! Arguments of a type no specific takes: a number for a character string,
! a character string or a real for an integer.
program wrong
  implicit none
  integer*2 i2
  integer*4 i4
  integer*8 p
  real*16 q
  i2 = inum(5)
  q = qnum(2.5)
  i4 = leadz('abc')
  p = malloc(1.5)
  print *, i2, q, i4, p
end program wrong
