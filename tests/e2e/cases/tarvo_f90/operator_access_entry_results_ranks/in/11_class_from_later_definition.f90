module later_defs
  implicit none
  type t
     real :: v
  end type t
  interface show
     module procedure put
  end interface
  interface operator(*)
     module procedure put
  end interface
  interface operator(-)
     module procedure drop
  end interface
  interface assignment(=)
     module procedure tofn
  end interface
  interface operator(+)
     module procedure missing
  end interface
contains
  subroutine put(a, x)
    type(t), intent(in) :: a
    real, intent(in) :: x
    print *, a%v * x
  end subroutine put
  subroutine drop(a)
    type(t), intent(in) :: a
    print *, a%v
  end subroutine drop
  function tofn(a, x) result(y)
    type(t), intent(in) :: a
    real, intent(in) :: x
    real :: y
    y = a%v * x
  end function tofn
end module later_defs
