! As 02_subroutine_bad.f90 with FOO declared as an external function.
subroutine s(m)
  implicit none
  interface
     function g(x)
       real, intent(in) :: x
       real :: g
     end function g
  end interface
  integer, intent(out) :: m
  integer :: n
  integer, external :: foo
  n = nint(g(1.0)) + foo(2)
  m = n
end subroutine s
