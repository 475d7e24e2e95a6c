program later
  implicit none
  print *, undeclared
end program later
