program share
  print *, 5hABCDE, 'ABCDE', 5hABCDE
end program share
