function f(x) result(r)
  implicit none
  real, intent(in) :: x
  real :: r
entry g(x) result(r2)
  integer :: r2
  r = x
  r2 = 2
end function f
program p
  implicit none
  integer, external :: g
  print *, g(1.0)
end program p
