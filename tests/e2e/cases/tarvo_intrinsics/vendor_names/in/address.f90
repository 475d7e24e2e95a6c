! BADDRESS gives the address of a variable, an array's whole.
program address_names
  implicit none
  integer*4 k
  real a(10)
  a = 0.0
  k = baddress(a)
  print *, k
end program address_names
