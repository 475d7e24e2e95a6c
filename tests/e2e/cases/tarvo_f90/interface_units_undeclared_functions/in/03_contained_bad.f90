! A host with an interface block and contained procedures: G comes from
! the host's interface body and TWICE is contained, but FOO is neither:
! its 136 waits for the host's END and is shown in its place (line 16).
program p
  implicit none
  interface
     function g(x)
       real, intent(in) :: x
       real :: g
     end function g
  end interface
  call s
contains
  subroutine s
    real :: r
    r = g(1.0) + twice(2.0) + foo(3.0)
    print *, r
  end subroutine s
  function twice(x)
    real, intent(in) :: x
    real :: twice
    twice = 2.0 * x
  end function twice
end program p
