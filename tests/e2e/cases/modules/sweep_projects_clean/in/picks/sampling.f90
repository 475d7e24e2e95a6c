! Samples of a vector through the tables' index functions, one renamed.
module sampling
  use tables, only: wp, lookup, pos => positions, take
  implicit none
contains
  subroutine every_other(v, out)
    real(wp), intent(in) :: v(:)
    real(wp), intent(out) :: out(:)
    out = v(pos(size(out), 2))
  end subroutine every_other
  real(wp) function first_of(v, keys, key)
    real(wp), intent(in) :: v(:)
    integer, intent(in) :: keys(:), key
    first_of = v(lookup(key, keys))
  end function first_of
  subroutine pick_some(v, keys, wanted, out)
    real(wp), intent(in) :: v(:)
    integer, intent(in) :: keys(:), wanted(:)
    real(wp), intent(out) :: out(:)
    out = v(lookup(wanted, keys))
    out = take(v, lookup(wanted, keys))
  end subroutine pick_some
end module sampling
