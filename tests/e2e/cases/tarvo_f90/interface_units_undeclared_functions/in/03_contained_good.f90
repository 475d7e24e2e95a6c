! As 03_contained_bad.f90 without FOO.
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
    r = g(1.0) + twice(2.0)
    print *, r
  end subroutine s
  function twice(x)
    real, intent(in) :: x
    real :: twice
    twice = 2.0 * x
  end function twice
end program p
