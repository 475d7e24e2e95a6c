module m
  real :: y
end module m
