program p
  use counters
  integer :: k
  call reset
  call tick
  k = current_value() + next_value()
end program p
