! Internal procedures that pass and call module procedures defined later.
module integrate
  use kinds_mod
  implicit none
contains
  subroutine report()
    real(wp) :: area
    call compute(area)
    print *, 'area', area
  contains
    subroutine compute(a)
      real(wp), intent(out) :: a
      a = simpson(parabola, 0.0_wp, 1.0_wp, 10)
      call show(a)
    end subroutine compute
  end subroutine report
  real(wp) function simpson(f, lo, hi, n)
    interface
      real(wp) function f(x)
        use kinds_mod
        real(wp), intent(in) :: x
      end function f
    end interface
    real(wp), intent(in) :: lo, hi
    integer, intent(in) :: n
    real(wp) :: h
    integer :: i
    h = (hi - lo) / n
    simpson = f(lo) + f(hi)
    do i = 1, n - 1
      simpson = simpson + merge(4.0_wp, 2.0_wp, mod(i, 2) == 1) * f(lo + i * h)
    end do
    simpson = simpson * h / 3.0_wp
  end function simpson
  real(wp) function parabola(x)
    real(wp), intent(in) :: x
    parabola = x * x
  end function parabola
  subroutine show(a)
    real(wp), intent(in) :: a
    print '(F10.4)', a
  end subroutine show
end module integrate
