program targets
  implicit none
  real, pointer :: p(:), q, r
  real, target :: a(3), b, c
  p => a
  p = 0.0
  q => b
  q = 1.0
  r => q
  print *, a, b, c, r
end program targets
