program demo
  use cplx_tools
  use array_utils
  implicit none
  type(interval) :: a, b
  real(dp) :: x(10), y(10), m(3,4), s(4)
  integer :: idx(10), i, loc(1), shp(2)
  complex(dp) :: z, zs(3)
  character(len=80) :: buf
  logical :: mask(10)
  real(sp) :: r4
  a = interval(-1.0_dp, 4.0_dp)
  b = sqrt(abs(a)) + 1.0_dp
  b = a - b
  print *, width(b), 2.0_dp .in. a, abs(-3), sqrt(2.0)
  x = linspace(0.0_dp, 1.0_dp, 10)
  y = cumsum(x(10:1:-1))
  call sort(y, idx)
  call sort(x)
  m = outer_product(x(1:3), y(::3))
  s = sum(m, dim=1)
  loc = maxloc(y)
  shp = shape(m)
  mask = x > 0.5_dp
  print *, count(mask), pack(x, mask), s, loc, shp
  print *, matmul(transpose(m), x(1:3)), dot_product(x, y)
  print *, reshape((/ (real(i, dp), i = 1, 6) /), (/ 2, 3 /), order=(/ 2, 1 /))
  print *, cshift(x, 2), eoshift(y, -1, boundary=99.0_dp)
  z = cmplx(1.0_dp, 2.0_dp, kind=dp)
  zs = (/ z, conjg(z), z*z /)
  print *, real(zs, dp), aimag(zs), abs(z)
  write (buf, '(a,i0,a,f8.3)') 'n=', size(x), ' max=', maxval(x)
  print '(a)', trim(buf)
  r4 = real(x(2), sp)
  print *, r4, huge(r4), tiny(1.0_dp), epsilon(x), precision(z), range(1)
  print *, merge(x, y, mask)
  print *, any(x > 2.0_dp), all(y >= 0.0_dp), minval(y, mask=mask)
  print *, transfer(1.0_sp, 1), ishft(1, 4), iand(12, 10), btest(5, 0)
end program demo
