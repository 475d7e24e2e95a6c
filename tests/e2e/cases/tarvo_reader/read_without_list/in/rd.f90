program r
  integer :: u, k
  real :: x
  u = 10
  read (10)
  read (u)
  read (10, end=20)
  read (10) x
  read (10), x
  read (u, err=20)
  read 30, k
  read (30), k
20 continue
  print 1.5, k
30 format (i5)
end program r
