module scaling
  implicit none
contains
  real function scale(x)
    real, intent(in) :: x
    scale = 2.0 * x
  end function scale
  subroutine explicit()
    intrinsic scale
    print *, scale(1.5)
  end subroutine explicit
end module scaling
