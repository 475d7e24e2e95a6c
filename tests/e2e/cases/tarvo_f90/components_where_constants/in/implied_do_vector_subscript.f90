! Vector subscripts made by array constructors whose values come from
! implied DOs: the constructor has the type of its values.
subroutine odds (x, y, z)
  implicit none
  real, intent(inout) :: x(10)
  real, intent(out) :: y(5), z(3)
  integer :: i, j
  y = x((/ (i, i = 1, 9, 2) /))
  x((/ (2*i, i = 1, 5) /)) = 0.0
  z = x((/ 1, (i, i = 2, 3) /))
  y = x((/ ((i + j, i = 1, 1), j = 1, 5) /))
end subroutine odds
