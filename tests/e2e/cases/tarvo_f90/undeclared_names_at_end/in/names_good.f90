! As names_bad.f90 with A, B and C typed.
subroutine s(a, n)
  implicit none
  integer, intent(in) :: n
  real :: a, b, c
  dimension a(n)
  dimension b(5)
  save c
end subroutine s
