! MAXLOC and MINLOC with DIM, given as an integer of kind KK.
subroutine dimlocs(a2, a3, v3)
  implicit none
  integer(kind=KK), parameter :: one = 1, two = 2
  real, intent(in) :: a2(2, 3), a3(2, 3, 4), v3(3)
  integer :: i, jv(3), kv(2), m2(2, 4)
  jv = maxloc(a2, one)
  kv = minloc(a2, dim=two)
  i = maxloc(v3, one)
  m2 = minloc(a3, two)
  jv = maxloc(a3, one)
  i = minloc(a2, two)
end subroutine dimlocs
