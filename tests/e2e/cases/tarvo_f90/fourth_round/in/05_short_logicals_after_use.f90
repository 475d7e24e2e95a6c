! .T. and .F. in a unit that USEs a module.
module m
  integer :: n = 1
end module m
program p
  use m
  logical :: a, b
  a = .T.
  b = .F.
  if (a .and. .not. b) print *, n
end program p
