program oldfree
  integer n /3/
  real a(2) /1.0, 2.0/
  character(len=4) c /'ABCD'/
  integer i, j /4/, k /5/
  integer m
  i = n + j + k
  print *, i, a(1), a(2), c, m
end program oldfree
