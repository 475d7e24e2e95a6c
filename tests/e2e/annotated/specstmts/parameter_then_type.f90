! A type statement after PARAMETER confirms the type the constant took
! implicitly; a second explicit type, or a type other than the implied one,
! is still an error.
subroutine scale(a)
  parameter (n = 50, half = 0.5)
  integer n
  real half
  real a(n)
  a = a * half
end subroutine scale

subroutine twice(b)
  implicit integer (k)
  parameter (kmax = 8, kk = 4)
  integer kmax
! expect(8): error: type declaration conflicts with the implied type
  real kk
  integer kmax2
! expect(11): error: entity "KMAX2" declared type supplied repeatedly
! expect(11): error: type declaration conflicts with the implied type
  integer kmax2
  real b(kmax)
  b = 2.0 * b * kk
  kmax2 = kmax
  b(1) = real(kmax2)
end subroutine twice
! status: 2
