! Intrinsics whose result's kind follows a COMPLEX argument of kind KK or
! a KIND argument; OO is another kind. Lines 18-46: every result has kind
! KK. Lines 47-53 mix kinds. Lines 54-61: DOT_PRODUCT and MATMUL of
! kinds KK and OO (and of a REAL of kind OO), and the product of a
! COMPLEX and a REAL, have the kind of the greater precision; lines
! 62-64 mix that kind with the other one.
subroutine complexes(z, w, zv, zm, x, zo, xo, l, zov, zom, zh, zhv, zl)
  implicit none
  integer, parameter :: k = KK, ko = OO
  complex(k), intent(inout) :: z, w, zv(3), zm(3, 3)
  real(k), intent(inout) :: x
  complex(ko), intent(inout) :: zo
  real(ko), intent(inout) :: xo
  complex(ko), intent(inout) :: zov(3), zom(3, 3)
  complex(max(k, ko)), intent(inout) :: zh, zhv(3)
  complex(min(k, ko)), intent(inout) :: zl
  logical, intent(in) :: l
  x = max(x, real(z))
  x = max(x, aimag(z))
  x = max(x, abs(z))
  x = atan2(aimag(z), real(z))
  x = max(x, abs(cmplx(x, x, k)))
  x = max(x, abs(cmplx(x, kind=k)))
  x = max(x, abs(cmplx(xo, x, k)))
  x = max(x, real(z, k))
  x = max(x, real(zo, kind=k))
  x = max(x, abs(sum(zv)))
  x = max(x, real(dot_product(zv, zv)))
  x = max(x, aimag(product(zv)))
  x = max(x, abs(conjg(z)))
  w = merge(z, conjg(z), l)
  w = merge(z, sqrt(z), l)
  w = merge(z, exp(z), l)
  w = merge(z, log(z), l)
  w = merge(z, sin(z), l)
  w = merge(z, cos(z), l)
  w = merge(z, cmplx(x, x, k), l)
  w = merge(z, cmplx(xo, kind=k), l)
  w = merge(z, cmplx(zo, kind=k), l)
  w = merge(z, sum(zv), l)
  w = merge(z, product(zv), l)
  w = merge(z, dot_product(zv, zv), l)
  zv = merge(zv, matmul(zm, zv), l)
  zv = merge(zv, sum(zm, dim=1), l)
  zv = merge(zv, conjg(zv), l)
  zm = merge(zm, transpose(zm), l)
  x = max(x, abs(zo))
  x = max(xo, abs(z))
  x = max(x, real(zo))
  x = max(x, abs(cmplx(x, x)))
  w = merge(z, zo, l)
  w = merge(z, cmplx(x), l)
  x = max(x, dble(z))
  zh = merge(zh, dot_product(zv, zov), l)
  zh = merge(zh, dot_product(zov, zv), l)
  zhv = merge(zhv, matmul(zm, zov), l)
  zhv = merge(zhv, matmul(zom, zv), l)
  zh = merge(zh, dot_product(zv, real(zov)), l)
  zh = merge(zh, dot_product(real(zov), zv), l)
  zh = merge(zh, z * xo, l)
  zh = merge(zh, xo * z, l)
  zl = merge(zl, dot_product(zv, zov), l)
  zl = merge(zl, dot_product(zov, zv), l)
  zl = merge(zl, z * xo, l)
end subroutine complexes
