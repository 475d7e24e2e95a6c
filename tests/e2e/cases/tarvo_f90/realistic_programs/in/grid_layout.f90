program grid_layout
  implicit none
  type point
    integer :: i, j
  end type point
  type(point), parameter :: origin = point(1, 1)
  type(point), parameter :: corner = point(8, 6)
  integer, parameter :: width = corner%i - origin%i + 1
  real :: grid(corner%i, corner%j)
  integer :: i
  grid = 0.0
  do i = origin%i, corner%i
    grid(i, origin%j) = real(i)
  end do
  print *, width, abs(corner%j - origin%j), sum(grid)
end program grid_layout
