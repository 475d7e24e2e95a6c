module lib_a
  implicit none
  type t
     real :: v
  end type t
  interface scale
     module procedure times
  end interface
contains
  function times(a, x) result(y)
    type(t), intent(in) :: a
    real, intent(in) :: x
    real :: y
    y = a%v * x
  end function times
end module lib_a
