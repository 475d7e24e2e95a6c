! A second USE of the module that names the operator brings it.
program p
  use mdot, only: dotf
  use mdot, only: operator(.dot.)
  implicit none
  real :: z, u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v + dotf(u, v)
  print *, z
end program p
