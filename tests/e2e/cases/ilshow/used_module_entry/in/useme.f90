program p
  use me, only: reset
  call reset
end program p
