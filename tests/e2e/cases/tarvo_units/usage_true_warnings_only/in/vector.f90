! An array used only as a vector subscript is read: a local one set and
! used so is no 127, a dummy used so is no 124. An index array set and
! never used stays 127, an unused dummy 124.
subroutine vloc(a, x, n)
  integer, intent(in) :: n
  real, intent(in) :: a(n)
  real, intent(out) :: x(3)
  integer :: idx(3)
  idx = (/ 1, 2, 3 /)
  x = a(idx)
end subroutine vloc
subroutine vdum(a, x, idx)
  real, intent(in) :: a(10)
  real, intent(out) :: x(3)
  integer, intent(in) :: idx(3)
  x = a(idx)
end subroutine vdum
subroutine vlhs(a, k)
  integer, intent(in) :: k
  real, intent(inout) :: a(10, 10)
  integer :: idx(3)
  idx = (/ 1, 2, 3 /)
  a(idx, 1) = 0.0
  a(1, idx) = 0.0
  a(idx(1:k), 2) = 1.0
end subroutine vlhs
subroutine vbad(a, x, jdx)
  real, intent(in) :: a(10)
  real, intent(out) :: x
  integer, intent(in) :: jdx(3)
  integer :: idx(3)
  idx = (/ 1, 2, 3 /)
  x = a(1)
end subroutine vbad
