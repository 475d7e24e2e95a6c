subroutine shift(k)
  implicit none
  integer, intent(in) :: k
  real :: u(20), v(10), w(5, 5), x(5, 5)
!HPF$ ALIGN v(i) WITH u(i+k)
!HPF$ ALIGN (i, j) WITH x(j, i) :: w
  u = 1.0
  x = 2.0
  v = u(1:10)
  w = x
  print *, v, w
end subroutine shift
