module a_ops
  implicit none
  interface operator(.op.)
     module procedure f
  end interface
  interface operator(+)
     module procedure g
  end interface
  type t
     real :: v
  end type t
contains
  real function f(x, y)
    real, intent(in) :: x, y
    f = x * y
  end function f
  function g(x, y) result(z)
    type(t), intent(in) :: x, y
    type(t) :: z
    z%v = x%v + y%v
  end function g
end module a_ops
module b_ops
  use a_ops
  implicit none
  private
  public :: operator(.op.), operator(+), t
end module b_ops
program p
  use b_ops
  implicit none
  real :: z
  type(t) :: u
  u%v = 1.0
  u = u + u
  z = 2.0 .op. 3.0
  print *, z, u%v
end program p
