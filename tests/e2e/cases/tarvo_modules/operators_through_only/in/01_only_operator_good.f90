! ONLY names the operator: .DOT. is known.
program p
  use mdot, only: operator(.dot.)
  implicit none
  real :: z
  real :: u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v
  print *, z
end program p
