subroutine r(m, v)
  implicit none
  real, intent(out) :: m(3, 4)
  real, intent(in) :: v(12)
  integer :: shp(2)
  real :: c(2, 6)
  shp = (/ 2, 6 /)
  m = reshape(v, shape(m))
  c = reshape(v, shp)
  c = reshape(v, (/ 2, 6 /))
  c = reshape(v, (/ 12 /))
  m = reshape(v, (/ shape(m) /))
  c = reshape(v, (/ shp /))
  print *, size(reshape(v, shape(m))), size(reshape(v, (/ 2, 6 /)))
  print *, size(cshift(reshape(v, shape(m)), 1))
end subroutine r
subroutine ru(x)
  use lost
  implicit none
  real, intent(in) :: x(12)
  real :: a2(3, 4)
  a2 = reshape(x, (/ f(1) /))
  print *, a2
end subroutine ru
