! MAXLOC and MINLOC with DIM, by its keyword or in second place, and without.
program locations
  implicit none
  integer a(10), b(3, 4), k, v(4), w(3), m(1), n(2)
  logical l(10)
  a = 1
  b = 2
  l = .true.
  k = maxloc(a, dim=1)
  k = minloc(a, 1)
  v = maxloc(b, 1)
  w = minloc(b, dim=2)
  k = maxloc(a, 1, l)
  k = maxloc(a, mask=l, dim=1)
  k = minloc(array=a, dim=1, mask=l)
  m = maxloc(a)
  m = maxloc(a, l)
  n = minloc(b, mask=b > 1)
  print *, k, v, w, m, n
end program locations
