module shapes
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  type point
     real(dp) :: x, y
  end type point
  type polygon
     integer :: n
     type(point), pointer :: v(:)
     character(len=16) :: name
  end type polygon
  type scene
     type(polygon) :: parts(4)
     integer :: count
  end type scene
  interface area
     module procedure polygon_area
  end interface
contains
  real(dp) function polygon_area(p)
    type(polygon), intent(in) :: p
    integer :: i, j
    real(dp) :: sum
    sum = 0.0_dp
    do i = 1, p%n
       j = mod(i, p%n) + 1
       sum = sum + p%v(i)%x*p%v(j)%y - p%v(j)%x*p%v(i)%y
    end do
    polygon_area = 0.5_dp*abs(sum)
  end function polygon_area

  function new_polygon(pts, name) result(p)
    type(point), intent(in) :: pts(:)
    character(len=*), intent(in) :: name
    type(polygon) :: p
    p%n = size(pts)
    allocate(p%v(p%n))
    p%v = pts
    p%name = name
  end function new_polygon

  function first_vertex(p) result(q)
    type(polygon), intent(in) :: p
    type(point), pointer :: q
    q => p%v(1)
  end function first_vertex
end module shapes
