module m
  integer :: a, b, c(4)
  real :: x, y
  equivalence (a, b), (c(2), x)
  common /blk/ y
end module m
module m1
  real :: a, d
  common /x/ a, d
end module m1
program p
  use m, only: a, cc => c
  use m, only: q => b
  use m1, only: b => a
  a = 1
  q = 2
  cc = 3
  b = 99.0
  print *, a, q, cc, b
  call s
contains
  subroutine s
    use m
    use m1, only: d
    a = 2
    x = 1.0
    y = x
    d = 1.0
    print *, b, c, x, y, d
  end subroutine s
end program p
