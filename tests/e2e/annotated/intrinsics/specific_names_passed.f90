! ABS and ACOS are specific names and may be passed as actual arguments.
program specific_names_passed
  implicit none
  intrinsic abs, acos, cos
  real :: r
  call apply(abs, -0.5, r)
  call apply(acos, 0.5, r)
  call apply(cos, 0.5, r)
  print *, r, abs(-3), abs(-2.0d0), acos(0.5d0)
contains
  subroutine apply(f, x, y)
    real, external :: f
    real, intent(in) :: x
    real, intent(out) :: y
    y = f(x)
  end subroutine apply
end program specific_names_passed
