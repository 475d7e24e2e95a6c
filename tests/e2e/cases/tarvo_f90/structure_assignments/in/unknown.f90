module partial
  use geom
  use lost
  implicit none
  type(t) :: v
  type(point) :: pm
contains
  subroutine in_partial
    pm = 3
    v = 1
    v = pm
  end subroutine in_partial
end module partial
subroutine lost_type
  use lost
  implicit none
  type(t) :: x
  real :: r
  x = 1
  r = x
  x%a = 1
end subroutine lost_type
subroutine lost_assignment
  use geom
  use lost
  implicit none
  type(point) :: p
  p = 3
end subroutine lost_assignment
subroutine through_partial
  use partial
  implicit none
  type(point) :: p
  v = 1
  p = v
  v = p
  p = 3
  pm = 2.0
end subroutine through_partial
