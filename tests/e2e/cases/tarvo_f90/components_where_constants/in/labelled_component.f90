! Labels inside a derived-type definition belong to it: the unit uses the
! same labels on its own statements, and branches to them.
subroutine comps (p, n)
  implicit none
  type pt
20  real :: x
30  real :: y
40 end type pt
  type(pt), intent(out) :: p
  integer, intent(in) :: n
  p%x = 0.0
  if (n > 0) goto 20
  p%x = 1.0
20 p%y = 2.0
  if (n > 1) goto 30
  p%x = 3.0
30 continue
  if (n > 2) goto 40
  p%y = 4.0
40 continue
end subroutine comps
