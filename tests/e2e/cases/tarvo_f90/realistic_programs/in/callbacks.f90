module callbacks
  implicit none
  interface
    real function weight(x)
      real, intent(in) :: x
    end function weight
  end interface
contains
  subroutine run_all(total)
    real, intent(out) :: total
    total = 0.0
    call integrate(square, total)
    call integrate(weight, total)
    call visit(announce)
    total = total + weight(1.0)
  end subroutine run_all
  subroutine integrate(f, acc)
    interface
      real function f(x)
        real, intent(in) :: x
      end function f
    end interface
    real, intent(inout) :: acc
    integer :: i
    do i = 1, 10
      acc = acc + 0.1 * f(real(i) / 10.0)
    end do
  end subroutine integrate
  subroutine visit(action)
    interface
      subroutine action
      end subroutine action
    end interface
    call action
  end subroutine visit
  real function square(x)
    real, intent(in) :: x
    square = x * x
  end function square
  subroutine announce
    print *, 'visited'
  end subroutine announce
end module callbacks
