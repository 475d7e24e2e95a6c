! The vendor intrinsics of the DEC dialects of Fortran 90 (not VAX ULTRIX).
program dec90_names
  implicit none
  integer*1 i1
  integer*8 i8, j8
  integer*4 i4
  real x, sr
  double precision d, sd
  sr(x) = x
  sd(d) = d
  x = 2.5
  d = 2.5d0
  i8 = 8
  i4 = 4
  j8 = kint(x)
  j8 = kidint(d)
  j8 = kidnnt(d)
  j8 = kifix(x)
  j8 = kidim(i8, j8)
  j8 = kisign(i8, j8)
  x = sr(floatk(i8))
  d = sd(dflotk(i8))
  i4 = isha(i4, 2)
  i4 = ishc(i4, -2)
  i4 = ishl(i4, 1)
  i4 = ixor(i4, 5)
  i1 = int1(i4)
  d = sd(cotan(d))
  d = sd(dcotan(d))
  i4 = fp_class(x)
  i4 = ibchng(i4, 3)
  print *, isnan(d)
  j8 = kiabs(j8)
  call kmvbits(i8, 0, 2, j8, 3)
  print *, i1, i4, j8, x, d
end program dec90_names
