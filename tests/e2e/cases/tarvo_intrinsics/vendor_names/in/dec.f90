! The vendor intrinsics that every DEC dialect has.
program dec_names
  implicit none
  integer*2 i2, j2
  integer*4 i4, j4
  real x, sr
  double precision d, sd
  sr(x) = x
  sd(d) = d
  x = 2.5
  d = 2.5d0
  i2 = 3
  i4 = 4
  j2 = iint(x)
  j4 = jint(x)
  j2 = iidint(d)
  j4 = jidint(d)
  j2 = iidnnt(d)
  j4 = jidnnt(d)
  j2 = iidim(i2, j2)
  j4 = jidim(i4, j4)
  j2 = iisign(i2, j2)
  j4 = jisign(i4, j4)
  x = sr(floati(i2))
  x = sr(floatj(i4))
  d = sd(dfloti(i2))
  d = sd(dflotj(i4))
  j4 = jfix(x)
  x = sr(ran(i4))
  call imvbits(i2, 0, 2, j2, 3)
  call jmvbits(i4, 0, 2, j4, 3)
  print *, j2, j4, x, d
end program dec_names
