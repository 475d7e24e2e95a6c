module scaling
  implicit none
  type t
     real :: v
  end type t
  interface scale
     module procedure times
  end interface
  interface operator(*)
     module procedure times
  end interface
  interface operator(.dot.)
     module procedure dotp
  end interface
  interface dot
     module procedure dotp
  end interface
contains
  function times(a, x) result(y)
    type(t), intent(in) :: a
    real, intent(in) :: x
    real :: y
    y = a%v * x
  end function times
  real function dotp(a, b)
    type(t), intent(in) :: a, b
    dotp = a%v * b%v
  end function dotp
end module scaling
program use_scaling
  use scaling
  implicit none
  type(t) :: a, b
  real :: z
  a%v = 2.0
  b%v = 3.0
  z = a * 3.0
  z = z + scale(a, 3.0)
  z = z + (a .dot. b) + dot(a, b)
  print *, z
end program use_scaling
