program usesit
  use holl
  character(*), parameter :: j = h // 2hXY
  print *, j
end program usesit
