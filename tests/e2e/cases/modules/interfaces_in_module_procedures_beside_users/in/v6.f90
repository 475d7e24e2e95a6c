program q
  use lib
end program q
real function f(x)
  real, intent(in) :: x
  f = x
end function f
subroutine t(a, n)
  integer, intent(in) :: n
  real, intent(inout) :: a(n)
end subroutine t
