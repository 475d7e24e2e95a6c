! The REAL*16 names of VAX FORTRAN: the dialects with REAL*16 have them (not
! Lahey, DEC NT or Compaq Visual Fortran); the generic names take a REAL*16
! argument under every vendor dialect.
program quad_old
  implicit none
  real*16 q, r, sq
  sq(q) = q
  q = 2.0
  r = sq(sqrt(q)) + sq(abs(q)) + sq(max(q, r))
  r = sq(qsqrt(q))
  r = sq(qabs(q))
  r = sq(qmax1(q, r))
  r = sq(qmod(q, r))
  print *, q, r
end program quad_old
