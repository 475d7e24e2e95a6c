module array_utils
  use cplx_tools, only: dp
  implicit none
  private :: swap_r
  interface swap
     module procedure swap_r, swap_i
  end interface
contains
  subroutine swap_r(a, b)
    real(dp), intent(inout) :: a, b
    real(dp) :: t
    t = a; a = b; b = t
  end subroutine swap_r
  subroutine swap_i(a, b)
    integer, intent(inout) :: a, b
    integer :: t
    t = a; a = b; b = t
  end subroutine swap_i
  function linspace(a, b, n) result(x)
    real(dp), intent(in) :: a, b
    integer, intent(in) :: n
    real(dp) :: x(n)
    integer :: i
    x = (/ (a + (b - a)*real(i - 1, dp)/real(max(n - 1, 1), dp), i = 1, n) /)
  end function linspace
  function cumsum(x) result(c)
    real(dp), intent(in) :: x(:)
    real(dp) :: c(size(x))
    integer :: i
    if (size(x) == 0) return
    c(1) = x(1)
    do i = 2, size(x)
       c(i) = c(i-1) + x(i)
    end do
  end function cumsum
  subroutine sort(a, idx)
    real(dp), intent(inout) :: a(:)
    integer, intent(out), optional :: idx(size(a))
    integer :: i, j, n
    integer :: perm(size(a))
    n = size(a)
    perm = (/ (i, i = 1, n) /)
    outer: do i = 2, n
       inner: do j = i, 2, -1
          if (a(j-1) <= a(j)) cycle outer
          call swap(a(j-1), a(j))
          call swap(perm(j-1), perm(j))
       end do inner
    end do outer
    if (present(idx)) idx = perm
  end subroutine sort
  function outer_product(u, v) result(m)
    real(dp), intent(in) :: u(:), v(:)
    real(dp) :: m(size(u), size(v))
    m = spread(u, dim=2, ncopies=size(v)) * spread(v, dim=1, ncopies=size(u))
  end function outer_product
end module array_utils
