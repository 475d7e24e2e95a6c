! The REAL*16 and COMPLEX*32 intrinsics of OpenVMS and Digital UNIX.
program quad_names
  implicit none
  integer*2 i2
  integer*4 i4
  integer*8 i8
  real x, sr
  double precision d, sd
  real*16 q, sq
  complex*32 z, sz
  sr(x) = x
  sd(d) = d
  sq(q) = q
  sz(z) = z
  x = 2.5
  d = 2.5d0
  q = 2.5
  i2 = 2
  i4 = 4
  i8 = 8
  z = (1.0, 2.0)
  i2 = iiqint(q)
  i4 = jiqint(q)
  i8 = kiqint(q)
  i2 = iiqnnt(q)
  i4 = jiqnnt(q)
  i8 = kiqnnt(q)
  i4 = iqint(q)
  i4 = iqnint(q)
  q = sq(qfloat(i4))
  q = sq(qfloti(i2))
  q = sq(qflotj(i4))
  q = sq(qflotk(i8))
  q = sq(qext(x))
  q = sq(qextd(d))
  q = sq(qreal(z))
  z = sz(qcmplx(x, x))
  z = sz(qconjg(z))
  q = sq(qimag(z))
  q = sq(qprod(d, d))
  x = sr(snglq(q))
  d = sd(dbleq(q))
  q = sq(qsind(q))
  q = sq(qcosd(q))
  q = sq(qtand(q))
  q = sq(qasind(q))
  q = sq(qacosd(q))
  q = sq(qatand(q))
  q = sq(qatan2d(q, q))
  q = sq(cqabs(z))
  z = sz(cqcos(z))
  z = sz(cqexp(z))
  z = sz(cqlog(z))
  z = sz(cqsin(z))
  z = sz(cqsqrt(z))
  q = sq(sind(q))
  print *, i2, i4, i8, x, d, q, z
end program quad_names
