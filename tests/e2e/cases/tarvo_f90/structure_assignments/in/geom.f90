module geom
  implicit none
  type point
    real :: x, y
  end type point
  type tag
    integer :: k
  end type tag
  type(point) :: origin
  type(tag) :: label
contains
  subroutine shift(p)
    type(point), intent(inout) :: p
    type(point) :: q
    q = origin
    p = q
    origin = p
    label = tag(1)
  end subroutine shift
end module geom
