module geom
  implicit none
  type point
    real :: x, y
  end type point
  interface assignment(=)
    module procedure p_from_r
  end interface
contains
  subroutine p_from_r(p, r)
    type(point), intent(out) :: p
    real, intent(in) :: r
    p%x = r
    p%y = r
  end subroutine p_from_r
end module geom
