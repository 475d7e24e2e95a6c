module geometry1
  real :: side1 = 1.0
end module geometry1
