! args: -M .
! Quadrature of intrinsic and user functions through a generic that has a
! default REAL and a DOUBLE PRECISION specific: DSIN, DEXP and DSQRT go to
! the DOUBLE PRECISION one, SIN and ALOG to the default REAL one.
module quadrature
  implicit none
  integer, parameter :: sp = kind(1.0), dp = kind(1.0d0)
  type interval
    real(dp) :: lo, hi
  end type interval
  interface integrate
    module procedure integrate_sp, integrate_dp
  end interface
  interface operator(.width.)
    module procedure width
  end interface
contains
  real(dp) function width(iv)
    type(interval), intent(in) :: iv
    width = iv%hi - iv%lo
  end function width

  real(sp) function integrate_sp(f, a, b, n)
    interface
      function f(x)
        integer, parameter :: sp = kind(1.0)
        real(sp), intent(in) :: x
        real(sp) :: f
      end function f
    end interface
    real(sp), intent(in) :: a, b
    integer, intent(in) :: n
    integer :: i
    real(sp) :: h
    h = (b - a) / n
    integrate_sp = 0.5 * (f(a) + f(b))
    do i = 1, n - 1
      integrate_sp = integrate_sp + f(a + i * h)
    end do
    integrate_sp = integrate_sp * h
  end function integrate_sp

  real(dp) function integrate_dp(f, iv, n)
    interface
      function f(x)
        integer, parameter :: dp = kind(1.0d0)
        real(dp), intent(in) :: x
        real(dp) :: f
      end function f
    end interface
    type(interval), intent(in) :: iv
    integer, intent(in) :: n
    integer :: i
    real(dp) :: h
    h = (.width. iv) / n
    integrate_dp = 0.5d0 * (f(iv%lo) + f(iv%hi))
    do i = 1, n - 1
      integrate_dp = integrate_dp + f(iv%lo + i * h)
    end do
    integrate_dp = integrate_dp * h
  end function integrate_dp
end module quadrature

program areas
  use quadrature
  implicit none
  intrinsic dsin, dexp, dsqrt, sin, alog
  type(interval) :: unit
  real(dp) :: s
  real(sp) :: t
  unit = interval(0.0d0, 1.0d0)
  s = integrate(dsin, unit, 100) + integrate(dexp, unit, 100) + integrate(dsqrt, unit, 100)
  t = integrate(sin, 0.0, 1.0, 100) + integrate(alog, 1.0, 2.0, 100)
  s = integrate_dp(dsin, interval(0.0d0, 2.0d0), 50)
  print *, s, t
end program areas
