module mm
  include 'k.inc'
end module mm
program p
  use mm
  print *, k
end program p
