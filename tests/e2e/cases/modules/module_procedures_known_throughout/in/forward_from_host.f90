module m2
  implicit none
contains
  subroutine outer()
    real :: y
    y = apply(sq, 2.0)
    call later(y)
    call inner()
  contains
    subroutine inner()
      real :: z
      z = sq(3.0)
      call later(z)
      call run(later)
    end subroutine inner
  end subroutine outer
  real function apply(f, x)
    real, external :: f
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
  subroutine run(p)
    external p
    call p(1.0)
  end subroutine run
end module m2
