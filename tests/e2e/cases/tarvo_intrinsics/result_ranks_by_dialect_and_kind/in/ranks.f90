! Intrinsics whose result's rank or shape follows an argument, given
! integer arguments of kind KK (SHAPE, DIM, NCOPIES, SHIFT).
subroutine ranks(x, a2, a3, v3, w2, lm)
  implicit none
  integer(kind=KK), parameter :: one = 1, two = 2, three = 3, four = 4, six = 6
  real, intent(inout) :: x(24), a2(2, 3), a3(2, 3, 4), v3(3), w2(2)
  logical, intent(in) :: lm(2, 3)
  integer(kind=KK) :: shp2(2), shp3(3), d
  real :: b2(3, 2), c2(2, 2), p(6), e3(2, 3, 4), s
  integer :: iv(2)
  shp2 = (/ two, three /)
  shp3 = (/ two, three, four /)
  d = one
  a2 = reshape(x(1:6), (/ two, three /))
  a2 = reshape(x(1:6), shp2)
  a3 = reshape(x, shp3)
  a3 = reshape(x, (/ shp2, four /))
  e3 = spread(a2, d, four)
  p = pack(a2, lm)
  a2 = unpack(p, lm, 0.0)
  c2 = matmul(a2, b2)
  w2 = matmul(a2, v3)
  b2 = transpose(a2)
  v3 = sum(a2, d)
  w2 = maxval(a2, two)
  s = sum(v3, one) + maxval(a2)
  a2 = cshift(a2, one, two)
  a2 = eoshift(a2, d, 0.0, two)
  iv = maxloc(a2)
  iv = minloc(a2, lm)
  a2 = reshape(x(1:6), (/ six /))
  a3 = reshape(x, shp2)
  v3 = spread(a2, d, four)
  v3 = sum(a3, d)
  a2 = pack(a2, lm)
end subroutine ranks
