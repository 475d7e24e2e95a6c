program loose
  x = sqrt(4.0)
  y = SQRT(4.0)
  print *, x, y
end program loose
