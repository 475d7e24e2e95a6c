program hfree
  character(*), parameter :: h = 5hABCDE
  print *, h
end program hfree
