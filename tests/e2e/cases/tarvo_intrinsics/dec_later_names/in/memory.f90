! MALLOC returns the address of a new block, FREE gives the block back.
program memory
  implicit none
  integer*8 p8
  p8 = malloc(64)
  call free(p8)
  print *, p8
end program memory
