module solvers
  implicit none
contains
  subroutine iterate(x, f, monitor)
    real, intent(inout) :: x
    real, external :: f
    real, external, optional :: monitor
    real :: r
    x = f(x)
    if (present(monitor)) r = monitor(x)
  contains
    subroutine step(g)
      interface
        real function g(y)
          real, intent(in) :: y
        end function g
      end interface
      optional :: g
      if (present(g)) x = g(x)
    end subroutine step
  end subroutine iterate
end module solvers
