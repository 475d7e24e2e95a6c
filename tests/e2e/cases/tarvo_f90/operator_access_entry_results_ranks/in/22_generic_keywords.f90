module keys22
  implicit none
  interface gp
    module procedure gp_s, gp_v
  end interface gp
contains
  function gp_s(n, x) result(r)
    integer, intent(in) :: n
    real, intent(in) :: x
    integer :: r
    r = n + int(x)
  end function gp_s
  function gp_v(n, m) result(r)
    integer, intent(in) :: n, m
    integer :: r(2)
    r = (/ n, m /)
  end function gp_v
end module keys22

subroutine take22(a, b, n)
  use keys22
  implicit none
  real :: a(10), b(10), s
  integer :: n
  s = a(gp(x=2.0, n=n))
  b(1:2) = a(gp(m=1, n=n))
  a(gp(x=2.0, n=n)) = b
  s = a(gp(m=1, n=n))
end subroutine take22
