module m
  implicit none
contains
  subroutine outer()
    call inner()
  contains
    subroutine inner()
      real :: y
      call later(1.0)
      y = apply(sq, 2.0)
    end subroutine inner
  end subroutine outer
  real function apply(f, x)
    interface
      real function f(x)
        real, intent(in) :: x
      end function f
    end interface
    real, intent(in) :: x
    apply = f(x)
  end function apply
  real function sq(x)
    real, intent(in) :: x
    sq = x * x
  end function sq
  subroutine later(x)
    real, intent(in) :: x
    print *, x
  end subroutine later
end module m
