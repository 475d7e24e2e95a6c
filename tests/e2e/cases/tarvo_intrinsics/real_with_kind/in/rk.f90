module kinds
  implicit none
  integer, parameter :: dp = kind(1.0d0)
end module kinds

subroutine s(x, i, z)
  use kinds
  implicit none
  real, intent(in) :: x
  integer, intent(in) :: i
  complex, intent(in) :: z
  double precision :: d
  real(dp) :: e
  d = 1.0d0
  e = max(d, real(x, kind=dp))
  e = min(e, real(i, dp))
  d = sign(d, real(z, kind=8))
  d = mod(d, real(x, kind(d)))
  d = dim(real(x, kind=dp), d)
  d = max(d, real(x))
  print *, d, e
end subroutine s
