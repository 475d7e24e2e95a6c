module bar
  implicit none
  type t
    integer :: v
  end type t
  interface operator(+)
    module procedure addt
  end interface
  interface twice
    module procedure twice_t
  end interface
contains
  function addt(a, b) result(c)
    type(t), intent(in) :: a, b
    type(t) :: c
    c%v = a%v + b%v
  end function addt
  function twice_t(a) result(c)
    type(t), intent(in) :: a
    type(t) :: c
    c%v = 2 * a%v
  end function twice_t
end module bar
