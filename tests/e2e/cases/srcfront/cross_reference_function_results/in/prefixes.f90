module prefixes
  implicit none
  integer, parameter :: dp = kind(1.0d0), n = 10
contains
  real(dp) function f(x)
    real(dp), intent(in) :: x
    real(dp) :: v
    f = 2*x
    return
  entry v(x)
    v = x
  end function f
  real(kind=dp) function g(x) result(r)
    real(dp), intent(in) :: x
    r = x
  end function g
  character(len=n) function c(k)
    integer, intent(in) :: k
    write (c, '(i10)') k
  end function c
  character(n) function e(k) result(s)
    integer, intent(in) :: k
    character(n) :: t
    write (s, '(i10)') k
    return
  entry et(k) result(t)
    write (t, '(i10)') k
  end function e
  complex(dp) function z(x)
    real(dp), intent(in) :: x
    z = cmplx(x, 0, dp)
  end function z
end module prefixes
