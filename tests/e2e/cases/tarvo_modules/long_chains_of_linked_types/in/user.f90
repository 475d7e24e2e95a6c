program user
  use links
  use nests
  type(t1), pointer :: p
  type(t2999) :: q
  type(n3000) :: r
  allocate (p)
  p%next%next%v = 1
  q%next%v = 2
  r%prev%prev%v = 3
  print *, p%next%zz
  print *, r%prev%zz
end program user
