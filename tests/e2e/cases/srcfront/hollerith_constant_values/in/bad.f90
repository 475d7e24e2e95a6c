program bad
  character(*), parameter :: z = 0h
  character(*), parameter :: t = 9habc
  print *, z, t
end program bad
