! Constant references to the DEC conversions fold: a divisor that folds to
! zero is found.
program folds
  implicit none
  integer k
  real*16 q
  k = 1 / (iint(2.7) - 2)
  k = 1 / (iint(2.7) - 3)
  k = 1 / (jidnnt(2.5d0) - 3)
  k = 1 / (jidnnt(2.4d0) - 3)
  k = 1 / jidim(3, 7)
  k = 1 / jidim(7, 3)
  k = 1 / (ixor(12, 10) - 6)
  k = 1 / (kifix(-2.7) + 2)
  k = 1 / (iqnint(-2.5q0) + 3)
  k = 1 / (floatj(2) - 2.0)
  q = 1 / cqabs(qcmplx(3.0, 4.0))
  q = 1 / (cqabs(qcmplx(3.0, 4.0)) - 5)
  print *, k, q
end program folds
