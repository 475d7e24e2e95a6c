module shapes
  use geom
  implicit none
  type(point) :: corner
contains
  function mid(a, b)
    type(point), intent(in) :: a, b
    type(point) :: mid
    mid%x = (a%x + b%x) / 2
    mid%y = (a%y + b%y) / 2
  end function mid
end module shapes
subroutine renamed
  use geom, only: pt => point, origin
  implicit none
  type(pt) :: a
  a = origin
  origin = a
end subroutine renamed
subroutine renamed_all
  use geom, pt => point
  implicit none
  type(pt) :: a
  a = origin
  origin = a
  label = a
end subroutine renamed_all
subroutine two_paths
  use geom, only: g => point, tag
  use shapes, only: corner, mid
  use geom, only: h => point
  implicit none
  type(g) :: a
  type(h) :: b
  type(tag) :: t
  a = corner
  b = mid(a, corner)
  corner = b
  a = b
  t = corner
end subroutine two_paths
