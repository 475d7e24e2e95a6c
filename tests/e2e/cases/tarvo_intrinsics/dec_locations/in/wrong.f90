! Wrong references to MAXLOC and MINLOC with DIM.
program wrong
  implicit none
  integer a(10), b(3, 4), k, v(4)
  logical l(10)
  a = 1
  b = 2
  l = .true.
  k = maxloc(a, dim=.true.)
  v = maxloc(b, dim=1, dim=2)
  k = maxloc(b, 1)
  k = maxloc(a, 1, dim=1)
  k = maxloc(a, 2.5)
  k = maxloc(a, mask=l, mask=l, dim=1)
  k = minloc(a, 1, 2, 3)
  print *, k, v
end program wrong
