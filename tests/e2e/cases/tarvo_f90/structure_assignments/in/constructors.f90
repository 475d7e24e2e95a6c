module tagged
  implicit none
  type point
    real :: x, y
  end type point
  type tag
    integer :: k
  end type tag
  interface assignment(=)
    module procedure point_from_tag
  end interface
contains
  subroutine point_from_tag(p, t)
    type(point), intent(out) :: p
    type(tag), intent(in) :: t
    p%x = t%k
    p%y = 0.0
  end subroutine point_from_tag
end module tagged
subroutine constructed
  implicit none
  type point
    real :: x, y
  end type point
  type tag
    integer :: k
  end type tag
  type(point) :: p
  type(tag) :: t
  real :: x
  p = tag(1)
  t = point(1.0, 2.0)
  x = point(1.0, 2.0)
  p = point(1.0, 2.0)
  t = tag(3)
  print *, p, t, x
end subroutine constructed
subroutine by_assignment
  use tagged
  implicit none
  type(point) :: p
  type(tag) :: t
  p = tag(1)
  t = point(1.0, 2.0)
  p = point(1.0, 2.0)
end subroutine by_assignment
