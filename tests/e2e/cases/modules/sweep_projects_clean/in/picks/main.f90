program picks_main
  use tables
  use sampling
  implicit none
  real(wp) :: v(10), out(5), grid(4), m(3, 3), total
  integer :: keys(10), i, ix(2), cnt(10)
  keys = (/ (10 * i, i = 1, 10) /)
  v = (/ (real(i, wp), i = 1, 10) /)
  grid = (/ 0.0_wp, 1.0_wp, 2.0_wp, 3.0_wp /)
  m = 1.0_wp
  call every_other(v, out)
  total = first_of(v, keys, 30)
  ix = lookup((/ 20, 40 /), keys)
  call pick_some(v, keys, (/ 50, 60, 70, 80, 90 /), out)
  total = total + v(lookup(70, keys)) + sum(v(positions(3, 3)))
  out(1:2) = v(lookup(ix * 10, keys))
  cnt = 0
  cnt(rows_of(m)) = cnt(rows_of(m)) + 1
  cnt(closest(1.2_wp, grid)) = 7
  v(take(keys, ix) / 10) = 0.0_wp
  print *, total, out, cnt, v
end program picks_main
