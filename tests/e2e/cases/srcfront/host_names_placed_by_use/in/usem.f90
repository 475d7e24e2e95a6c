program u
  use m
  implicit none
  k = 5
end program u
