module g
  integer :: k = 1
end module g
