program user_bad
  use pts
  type(pt) :: p
  p%x = 1
  p = p + 2
  print *, p%x
end program
