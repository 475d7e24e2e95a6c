module geometry3
  real :: side3 = 3.0
end module geometry3
