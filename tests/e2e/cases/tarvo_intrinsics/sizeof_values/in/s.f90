subroutine sizes(x, z)
  implicit none
  real*8 :: x(10)
  real*16 :: z(300000000)
  integer, parameter :: n = sizeof(x), m = sizeof(z)
  real :: y(n:79)
  real :: w(m:505032703)
  y = 0.0
  w = 0.0
  print *, x(1), z(1), y, w
end subroutine sizes
