program q
  integer :: a(10), b(10), x(3), k, s
  integer :: d2(2,3)
  b = 1
  k = 2
  d2 = 0
  a(k) = b(2:10:2)
  a(iabs(k)) = b(2:10:2)
  s = b(1:3) + 1
  d2(1:2, 1:3) = x(1:3)
  d2(1:2, 1:3) = d2(1:2, 1:3) + x(1:3)
  print *, a, s, d2
end program q
