! An external subroutine with an interface body for G: FOO, declared
! nowhere, gets 136 (line 13); G does not.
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
  n = nint(g(1.0)) + foo(2)
  m = n
end subroutine s
