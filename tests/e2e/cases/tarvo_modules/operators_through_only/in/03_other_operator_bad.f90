! ONLY names another operator of the module: .CROSS. is known, .DOT. is
! not (line 9).
program p
  use mdot, only: operator(.cross.)
  implicit none
  real :: z, u(3), v(3)
  u = 1.0
  v = 2.0
  z = u .dot. v
  z = z + u(1) .cross. v(2)
  print *, z
end program p
