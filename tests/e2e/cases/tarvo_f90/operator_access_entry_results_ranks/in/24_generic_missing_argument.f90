module counts24
  implicit none
  interface gt
    module procedure gt_s, gt_v
  end interface gt
contains
  function gt_s(n) result(r)
    integer, intent(in) :: n
    integer :: r
    r = n
  end function gt_s
  function gt_v(n, m) result(r)
    integer, intent(in) :: n, m
    integer :: r(2)
    r = (/ n, m /)
  end function gt_v
end module counts24

subroutine take24(a, b, n)
  use counts24
  implicit none
  real :: a(10), b(10), s
  integer :: n
  s = a(gt(n))
  b(1:2) = a(gt(n, 2))
  a(gt(n)) = b
  s = a(gt(n, 2))
end subroutine take24
