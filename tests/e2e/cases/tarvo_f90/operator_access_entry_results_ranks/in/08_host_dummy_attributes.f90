subroutine outer(n, x, w)
  implicit none
  integer, intent(in) :: n
  real, intent(inout) :: x
  real, optional :: w
  call inner(x)
contains
  subroutine inner(y)
    real :: y
    intent(inout) :: y
    intent(in) :: n
    optional :: w
    y = y * n
    if (present(w)) y = y + w
  end subroutine inner
end subroutine outer
