! ONLY names the function DOTF, not the operator: .DOT. is unknown, for
! scalars (line 12) and arrays (line 13) alike.
program p
  use mdot, only: dotf
  implicit none
  real :: x, y, z
  real :: u(3), v(3)
  x = 1.0
  y = 2.0
  u = 1.0
  v = 2.0
  z = x .dot. y
  z = u .dot. v
  print *, z, dotf(u, v)
end program p
