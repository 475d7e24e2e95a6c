! A unit that uses the module and calls none of its entries.
program p
  use m16
  implicit none
  print *, peek(1.0)
end program p
