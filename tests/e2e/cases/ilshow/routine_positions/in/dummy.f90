subroutine apply(d, x)
  implicit none
  interface
    real function d(y)
      real, intent(in) :: y
    end function d
  end interface
  real, intent(inout) :: x
  x = d(x)
end subroutine apply
