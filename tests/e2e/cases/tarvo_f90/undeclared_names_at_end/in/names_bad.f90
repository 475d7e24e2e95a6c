! A, B and C have no type under IMPLICIT NONE and nothing reads them
! before the END: 136 for each, at its first occurrence (lines 3, 7, 8).
subroutine s(a, n)
  implicit none
  integer, intent(in) :: n
  dimension a(n)
  dimension b(5)
  save c
end subroutine s
