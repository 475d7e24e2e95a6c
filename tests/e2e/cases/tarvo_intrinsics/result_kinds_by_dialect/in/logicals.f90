! LOGICAL(1) and LOGICAL(4) arguments: ALL and ANY keep the kind of MASK,
! COUNT is a default INTEGER, the logical operators keep the kind of their
! operands, DOT_PRODUCT of logicals has that of .AND., and a MASK or BACK
! argument may be of any logical kind. Lines 14-35 are valid; lines 36-41
! mix LOGICAL(1) with LOGICAL(4).
subroutine logicals(l1, m1, l4, la1, lm1, la4, xv, n, s)
  implicit none
  logical(1), intent(inout) :: l1, m1, la1(3), lm1(3, 3)
  logical(4), intent(inout) :: l4, la4(3)
  real, intent(inout) :: xv(3)
  integer, intent(inout) :: n
  character(len=5), intent(in) :: s
  integer :: iv(1)
  l1 = merge(l1, any(la1), m1)
  l1 = merge(l1, all(la1), m1)
  la1 = merge(la1, any(lm1, dim=1), m1)
  la1 = merge(la1, all(lm1, 2), m1)
  l4 = merge(l4, any(la4), l4)
  l1 = merge(l1, l1 .and. m1, m1)
  l1 = merge(l1, l1 .or. m1, m1)
  l1 = merge(l1, .not. m1, m1)
  l1 = merge(l1, l1 .eqv. m1, m1)
  l1 = merge(l1, l1 .neqv. m1, m1)
  l1 = merge(l1, dot_product(la1, la1), m1)
  la1 = merge(la1, la1 .or. .not. la1, m1)
  l1 = merge(l1, any(la1 .and. .not. la1), m1)
  n = max(n, count(la1))
  n = max(n, sum(count(lm1, 1)))
  xv(1) = max(xv(1), maxval(xv, mask=la1))
  xv(1) = max(xv(1), sum(xv, mask=la1))
  iv = maxloc(xv, mask=la1)
  n = max(n, index(s, 'a', m1))
  n = max(n, scan(s, 'ab', back=m1))
  xv = pack(xv, la1, xv)
  xv = unpack(xv, la1, xv)
  l4 = merge(l4, any(la1), l4)
  l1 = merge(l1, all(la4), m1)
  l4 = merge(l4, l1 .and. m1, l4)
  l4 = merge(l4, .not. m1, l4)
  l4 = merge(l4, dot_product(la1, la1), l4)
  l1 = merge(l1, dot_product(la4, la4), m1)
end subroutine logicals
