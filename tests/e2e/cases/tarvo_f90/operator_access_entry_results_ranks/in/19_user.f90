subroutine take19(a, b, n, ix)
  use picks19, only: gk, iv, kvf, gm
  implicit none
  real :: a(10), b(10), s
  integer :: n, ix(2)
  a(gk(n)) = b
  a(gk(ix)) = b(1:2)
  s = a(iv(n))
  b(1:2) = a(iv(n))
  s = a(gk(ix))
  s = a(gk(n))
  s = b(kvf(ix))
  b(1:2) = b(kvf(ix))
  s = a(gm(n=n))
  s = a(gm(x=1.0))
  a(gm(m=1, n=n)) = b(3:4)
end subroutine take19

subroutine relayed19(a, b, n, ix)
  use relay19
  implicit none
  real :: a(10), b(10), s
  integer :: n, ix(2)
  s = a(vv(n))
  a(vv(n)) = 1.0
  s = a(gk(ix))
  s = a(gk(n)) + b(gk(n))
end subroutine relayed19
