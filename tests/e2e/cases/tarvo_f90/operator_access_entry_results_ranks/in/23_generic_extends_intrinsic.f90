module pairs23
  implicit none
  type pair
    integer :: i, j
  end type pair
  interface iabs
    module procedure pair_abs
  end interface iabs
contains
  function pair_abs(p) result(r)
    type(pair), intent(in) :: p(:)
    integer :: r
    r = sum(abs(p%i)) + sum(abs(p%j))
  end function pair_abs
end module pairs23

subroutine take23(a, b, ix, ps)
  use pairs23
  implicit none
  real :: a(10), b(10), s
  integer :: ix(2)
  type(pair) :: ps(3)
  b(1:2) = a(iabs(ix))
  s = a(iabs(ps))
  a(iabs(ix)) = b(3:4)
end subroutine take23
