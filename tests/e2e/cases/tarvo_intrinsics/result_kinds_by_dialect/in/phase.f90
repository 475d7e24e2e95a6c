! Everyday lines of COMPLEX(dp) code: the phase of z, the largest of a
! real and a modulus. Lines 8-12 are valid; line 13 mixes REAL(dp) with
! the default REAL that REAL(s) gives.
subroutine phase(z, r, s)
  integer, parameter :: dp = kind(1.0d0)
  complex(dp) :: z
  real(dp) :: r, s
  r = max(s, real(z))
  r = atan2(aimag(z), real(z))
  r = max(s, abs(cmplx(s, s, dp)))
  r = max(s, abs(cmplx(s, kind=dp)))
  r = max(s, abs(z))
  r = max(s, real(s))
end subroutine phase
