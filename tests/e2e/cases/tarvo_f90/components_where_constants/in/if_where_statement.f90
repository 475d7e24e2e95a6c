! A logical IF whose action is a WHERE statement, alone, in a DO loop and
! beside a WHERE statement inside an IF block.
subroutine halve (n, m, a)
  implicit none
  integer, intent(in) :: n
  logical, intent(in) :: m(n)
  real, intent(inout) :: a(n)
  integer :: i
  if (n > 0) where (m) a = 0.5 * a
  do i = 1, n
    if (n > 2) where (m) a = 2.0 * a
  end do
  if (n > 3) then
    where (m) a = 0.5 * a
  end if
end subroutine halve
