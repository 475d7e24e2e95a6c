! .DOT. is defined nowhere: the used modules' tables hold .CROSS. only
! (72 on line 29). A module that is not in the run (ABSENT, 731 on line
! 33) may define it: line 36 takes it so.
module vec
  type v2
    real :: x, y
  end type v2
  interface operator(.cross.)
    module procedure cross
  end interface
contains
  function cross(a, b)
    type(v2), intent(in) :: a, b
    real :: cross
    cross = a%x * b%y - a%y * b%x
  end function cross
end module vec
module m
  real :: c = 0.0
end module m
program p
  use m
  use vec
  real :: x, y, z
  type(v2) :: u, w
  x = 1.0; y = 2.0
  u = v2(1.0, 0.0); w = v2(0.0, 1.0)
  z = u .cross. w
  z = x .dot. y
  print *, z, c
end program p
subroutine s
  use absent
  real :: x, y, z
  x = 1.0; y = 2.0
  z = x .dot. y
  print *, z
end subroutine s
