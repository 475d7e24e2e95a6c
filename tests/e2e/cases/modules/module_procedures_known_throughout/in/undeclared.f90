module mn
  implicit none
contains
  subroutine outer()
    call inner()
  contains
    subroutine inner()
      real :: y
      y = apply(nowhere, 2.0)
    end subroutine inner
  end subroutine outer
  real function apply(f, x)
    real, external :: f
    real, intent(in) :: x
    apply = f(x)
  end function apply
end module mn
