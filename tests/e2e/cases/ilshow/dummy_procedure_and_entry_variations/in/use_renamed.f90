program p
  use counters, only: clear => reset
  call clear
end program p
