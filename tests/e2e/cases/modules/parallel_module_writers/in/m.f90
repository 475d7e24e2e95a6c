module m
integer, parameter :: n = 1000
real :: a(n), b(n), c(n), d(n), e(n), f(n), g(n), h(n)
type pair
  real :: x, y
end type pair
contains
subroutine s1(p)
  type(pair), intent(inout) :: p
  p%x = p%y + a(1) + b(2) + c(3) + d(4) + e(5) + f(6) + g(7) + h(8)
end subroutine s1
subroutine s2(p)
  type(pair), intent(inout) :: p
  p%y = p%x * a(1) * b(2) * c(3) * d(4) * e(5) * f(6) * g(7) * h(8)
end subroutine s2
end module m
