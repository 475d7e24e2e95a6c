program use_picks
  use picks17, only: kf, evens, halves, pick, counts
  use picks17, only: kk => kf, tw => twice
  use relay17
  implicit none
  real :: a(10), b(10), c(3, 3, 3), v(3)
  integer :: n
  n = 1
  b = 1.0
  c = 2.0
  a(kf(n)) = b
  a(kk(n)) = b
  a(tw(n)) = b
  a(twice(n)) = b
  v = c(kf(n), :, :)
  v = c(:, tw(n), :)
  a(evens(3)) = b(1:3)
  a(halves(3)) = b(1:3)
  a(pick(3)) = b(1:3)
  a(counts(3)) = b(1:3)
  v = c(1, 1, evens(3))
  a(kf(n)) = b(kf(n))
  call spread(a, b)
  print *, a, v
end program use_picks
