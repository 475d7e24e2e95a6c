module shows
  implicit none
  type t
     real :: v
  end type t
  interface show
     module procedure put
  end interface
contains
  subroutine put(a, x)
    type(t), intent(in) :: a
    real, intent(in) :: x
    print *, a%v * x
  end subroutine put
end module shows
module shows_op
  use shows
  implicit none
  interface operator(*)
     module procedure put
  end interface
end module shows_op
