module m
  implicit none
  type t
     real :: v
  end type t
  interface operator(+)
     module procedure plus
  end interface
  interface assignment(=)
     module procedure plus
  end interface
contains
  function plus(a, b) result(c)
    type(t), intent(in) :: a, b
    type(t) :: c
    c%v = a%v + b%v
  end function plus
end module m
