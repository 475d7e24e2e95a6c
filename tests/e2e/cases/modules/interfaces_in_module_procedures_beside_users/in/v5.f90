program q
  use lib
  real :: a(4) = 1.0
  call t(a, 4)
  print *, f(a(1))
end program q
subroutine t(a, n)
  integer, intent(in) :: n
  real, intent(inout) :: a(n)
  a = 2.0 * a
end subroutine t
real function f(x)
  real, intent(in) :: x
  f = x + 1.0
end function f
