! Look-up tables: a generic that finds one key or many, functions whose
! results are index vectors, and a generic that gathers integer or real
! values.
module tables
  implicit none
  private
  public :: wp, lookup, positions, take, rows_of, closest
  integer, parameter :: wp = kind(1.0d0)
  interface lookup
    module procedure lookup_one, lookup_many
  end interface lookup
  interface take
    module procedure take_int, take_real
  end interface take
contains
  integer function lookup_one(key, keys)
    integer, intent(in) :: key
    integer, intent(in) :: keys(:)
    integer :: i
    lookup_one = 1
    do i = 1, size(keys)
      if (keys(i) == key) then
        lookup_one = i
        return
      end if
    end do
  end function lookup_one
  function lookup_many(wanted, keys) result(idx)
    integer, intent(in) :: wanted(:)
    integer, intent(in) :: keys(:)
    integer :: idx(size(wanted))
    integer :: j
    do j = 1, size(wanted)
      idx(j) = lookup_one(wanted(j), keys)
    end do
  end function lookup_many
  function positions(n, step) result(p)
    integer, intent(in) :: n, step
    integer :: p(n)
    integer :: i
    p = (/ (1 + (i - 1) * step, i = 1, n) /)
  end function positions
  function take_int(v, idx) result(r)
    integer, intent(in) :: v(:), idx(:)
    integer :: r(size(idx))
    r = v(idx)
  end function take_int
  function take_real(v, idx) result(r)
    real(wp), intent(in) :: v(:)
    integer, intent(in) :: idx(:)
    real(wp) :: r(size(idx))
    r = v(idx)
  end function take_real
  function rows_of(m) result(r)
    real(wp), intent(in) :: m(:, :)
    integer :: r(size(m, 1))
    integer :: i
    r = (/ (i, i = 1, size(m, 1)) /)
  end function rows_of
  integer function closest(x, grid)
    real(wp), intent(in) :: x
    real(wp), intent(in) :: grid(:)
    integer :: loc(1)
    loc = minloc(abs(grid - x))
    closest = loc(1)
  end function closest
end module tables
