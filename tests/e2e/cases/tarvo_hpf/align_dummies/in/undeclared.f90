subroutine shift(k)
  implicit none
  integer, intent(in) :: k
  real :: u(20), v(10)
!HPF$ ALIGN v(i) WITH u(i+m)
  u = real(k)
  v = u(1:10)
  print *, v
end subroutine shift
