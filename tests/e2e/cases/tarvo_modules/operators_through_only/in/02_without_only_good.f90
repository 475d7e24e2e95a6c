! Without ONLY every public entity comes, the operators too: after a
! plain USE and after a USE with a rename list.
program p
  use mdot
  implicit none
  real :: z, u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v
  print *, z, dotf(u, v)
end program p
subroutine s(z)
  use mdot, d => dotf
  implicit none
  real, intent(out) :: z
  real :: u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v + d(u, v)
end subroutine s
