module m2
contains
  function f(x)
    real, intent(in) :: x(:)
    real :: f(size(x))
    f = x
  end function f
  function g(x)
    real, intent(in) :: x(0:, :)
    real :: g(ubound(x, 1), size(x, 2))
    g = 0.0
  end function g
  subroutine s(x, n)
    integer, intent(in) :: n
    real, intent(inout) :: x(:)
    real :: w(size(x)), v(n), u(size(v))
    w = x
    v = 1.0
    u = v
    x = w
  end subroutine s
  function c(str)
    character(len=*), intent(in) :: str
    character(len=len(str)) :: c
    c = str
  end function c
  function sec(x, n)
    integer, intent(in) :: n
    real, intent(in) :: x(:)
    real :: sec(size(x(1:n)))
    sec = x(1:n)
  end function sec
  function sz(a, n)
    integer, intent(in) :: n
    real, intent(in) :: a(n, *)
    real :: sz(lbound(a, 2))
    sz = a(1, 1)
  end function sz
  function red(x, k)
    integer, intent(in) :: k
    real, intent(in) :: x(:, :)
    real :: red(size(sum(x, dim=k)))
    red = 0.0
  end function red
end module m2
