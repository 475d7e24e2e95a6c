program main
  use geometry1
  use geometry2
  use geometry3
  use geometry4
  print *, side1 + side2 + side3 + side4
end program main
