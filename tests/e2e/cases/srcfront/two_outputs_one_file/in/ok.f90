program p
  print *, 1
end program p
