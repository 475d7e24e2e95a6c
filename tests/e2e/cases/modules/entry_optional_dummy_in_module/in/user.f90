program user
  use store
  real :: v
  integer :: m(2)
  call put(2.5)
  call get()
  call get(v)
  call get(n=m)
  call get(lo=v, n=m)
  print *, v, m
end program user
