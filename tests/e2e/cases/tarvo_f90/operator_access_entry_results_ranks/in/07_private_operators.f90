module ops
  implicit none
  private :: operator(.hid.)
  public :: operator(.vis.)
  interface operator(.hid.)
     module procedure hid
  end interface
  interface operator(.vis.)
     module procedure vis
  end interface
contains
  real function hid(a, b)
    real, intent(in) :: a, b
    hid = a - b
  end function hid
  real function vis(a, b)
    real, intent(in) :: a, b
    vis = (a .hid. b) + b
  end function vis
end module ops
module hidden_ops
  implicit none
  private
  public :: shown, operator(.shown.), assignment(=)
  type shown
     real :: v
  end type shown
  interface operator(.hidden.)
     module procedure minus
  end interface
  interface operator(.shown.)
     module procedure plus
  end interface
  interface assignment(=)
     module procedure from_real
  end interface
contains
  real function minus(a, b)
    real, intent(in) :: a, b
    minus = a - b
  end function minus
  real function plus(a, b)
    real, intent(in) :: a, b
    plus = a + b
  end function plus
  subroutine from_real(s, r)
    type(shown), intent(out) :: s
    real, intent(in) :: r
    s%v = r
  end subroutine from_real
end module hidden_ops
program use_ops
  use ops
  use hidden_ops
  implicit none
  real :: x, y, z
  type(shown) :: s
  x = 1.0
  y = 2.0
  s = x
  z = x .vis. y
  z = z + (x .shown. y)
  z = x .hid. y
  z = x .hidden. y
  print *, z, s%v
end program use_ops
