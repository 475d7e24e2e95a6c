program p
  use stats
  print *, mean
end program p
