! An ONLY list of renames alone: .DOT. is unknown (line 8).
program p
  use mdot, only: d => dotf
  implicit none
  real :: z, u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v
  print *, z, d(u, v)
end program p
