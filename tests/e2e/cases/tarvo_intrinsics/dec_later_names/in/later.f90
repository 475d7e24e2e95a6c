! The later names of OpenVMS and Digital UNIX: character to REAL*16, the
! cotangents, the bit counts and the bit length of an integer of any kind.
program later_names
  implicit none
  integer*1 i1
  integer*2 i2
  integer*4 i4
  integer*8 i8, s8
  real x, sr
  double precision d, sd
  real*16 q, sq
  sr(x) = x
  sd(d) = d
  sq(q) = q
  s8(i8) = i8
  x = 0.5
  d = 0.5d0
  q = 0.5
  i1 = 1
  i2 = 2
  i4 = 4
  i8 = 8
  q = sq(qnum('2.5'))
  q = sq(qcotan(q))
  q = sq(cotan(q))
  x = sr(cotand(x))
  d = sd(cotand(d))
  d = sd(dcotand(d))
  q = sq(qcotand(q))
  i8 = s8(leadz(i8))
  i8 = s8(trailz(i8))
  i8 = s8(popcnt(i8))
  i8 = s8(poppar(i8))
  i8 = s8(ilen(i8))
  i4 = leadz(i1) + trailz(i2) + popcnt(i4) + poppar(i4) + ilen(i4)
  print *, i1, i2, i4, i8, x, d, q
end program later_names
