module um
  implicit none
  type tm
    integer :: i
  end type tm
  type(tm) :: v
  type(tm) :: w
  integer, parameter :: k = 3
contains
  subroutine up(x)
    type(tm), intent(inout) :: x
    x%i = x%i + k
  end subroutine up
end module um
