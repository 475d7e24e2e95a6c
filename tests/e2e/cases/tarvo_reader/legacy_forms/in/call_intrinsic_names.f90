program p
  real :: f(3), t(3), b(3)
  integer :: n
  f = 1.0
  t = 2.0
  b = 3.0
  n = 3
  call range(f, t, b)
  call transpose(f, t)
  call matmul(f, t, b)
  call cshift(f, n)
  call verify(f)
  call count(n)
  print *, b
end program p
subroutine range(x, y, z)
  real :: x(3), y(3), z(3)
  z = x + y
end subroutine range
