program later
  integer :: k
  k = = 1
end program later
