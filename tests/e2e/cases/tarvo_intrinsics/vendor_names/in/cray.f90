! The Cray bit intrinsics MASK, COMPL and CSMG.
program cray_names
  implicit none
  integer i, j, k
  real a, b
  i = 12
  j = 10
  k = mask(3)
  k = compl(i)
  k = csmg(i, j, k)
  a = 1.0
  b = 2.0
  a = csmg(a, b, a)
  print *, i, j, k, a
end program cray_names
