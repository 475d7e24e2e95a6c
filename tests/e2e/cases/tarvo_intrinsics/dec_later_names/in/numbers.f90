! Character to number and HFIX: the DEC dialects of Fortran 90 and Compaq
! Visual Fortran.
program numbers
  implicit none
  integer*2 i2
  integer*4 i4
  integer*8 i8
  real x, sr
  double precision d, sd
  character(len=8) :: text
  sr(x) = x
  sd(d) = d
  text = '12'
  i2 = inum(text)
  i4 = jnum(text)
  x = sr(rnum(text))
  d = sd(dnum(text))
  i2 = hfix(x)
  i8 = knum(text)
  print *, i2, i4, i8, x, d
end program numbers
