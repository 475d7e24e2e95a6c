subroutine acc_reset()
  implicit none
  integer, save :: total = 0
  integer :: k
  integer, intent(in) :: m
  intent(in) :: k
  total = 0
  return
  entry acc_add(k, m)
  total = total + k * m
end subroutine acc_reset

real function scaled(x)
  implicit none
  real, intent(in) :: x
  real, intent(in), optional :: w
  real :: weighted
  scaled = 2.0 * x
  return
  entry weighted(x, w)
  weighted = x
  if (present(w)) weighted = w * x
end function scaled

module tallies
  implicit none
  integer, save :: hits = 0
contains
  subroutine tally_clear()
    optional :: step
    integer :: step
    hits = 0
    return
    entry tally_bump(step)
    if (present(step)) then
      hits = hits + step
    else
      hits = hits + 1
    end if
  end subroutine tally_clear
end module tallies
