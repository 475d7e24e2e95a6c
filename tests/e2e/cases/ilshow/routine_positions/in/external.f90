program external
  real :: f
  real, external :: g
  external s
  print *, f(1.0), g(2.0), n(3)
  call s
end program external
real function f(x)
  real, intent(in) :: x
  f = x
end function f
real function g(x)
  real, intent(in) :: x
  g = x
end function g
subroutine s
end subroutine s
integer function n(k)
  integer, intent(in) :: k
  n = k
end function n
