program consts
  implicit none
  type pair
    integer :: a, b
  end type pair
  type box
    type(pair) :: corner
    real :: side
  end type box
  type(pair), parameter :: p = pair(3, -9)
  type(box), parameter :: unit_box = box(pair(0, 0), 1.0)
  integer, parameter :: k = p%a * 2
  integer :: i
  real :: r
  i = p%a
  i = i + abs(p%b) + unit_box%corner%b + k
  r = unit_box%side
  print *, p%a, i, r
  p%a = 1
  i = p%c
end program consts
