module bodies
  implicit none
  interface
    integer function twice(x)
      integer, intent(in) :: x
    end function twice
    real function stretch(x)
      real, intent(in) :: x
    end function stretch
  end interface
contains
  subroutine apply(y, r)
    integer, intent(inout) :: y
    real, intent(inout) :: r
    y = twice(y)
    r = stretch(r) + real(y)
    call pass_on(stretch)
    y = y + thrice(y)
  end subroutine apply
  subroutine pass_on(f)
    real, external :: f
    print *, f(1.0)
  end subroutine pass_on
end module bodies
