subroutine s(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g, t
  g(t) = 2.0 * h(t)
  y = g(x)
contains
  real function h(u)
    real, intent(in) :: u
    h = u + 1.0
  end function h
end subroutine s
