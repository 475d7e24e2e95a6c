module geometry2
  real :: side2 = 2.0
end module geometry2
