module geometry4
  real :: side4 = 4.0
end module geometry4
