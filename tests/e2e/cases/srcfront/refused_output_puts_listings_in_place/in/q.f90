program q
  include "k.inc"
  print *, n
end program q
