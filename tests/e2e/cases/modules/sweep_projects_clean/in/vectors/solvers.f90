subroutine bisect(f, a, b, tol, root, iters, report)
  use precision, only: dp
  implicit none
  real(dp), intent(in) :: a, b, tol
  real(dp), intent(out) :: root
  integer, intent(out) :: iters
  interface
     function f(x)
       use precision, only: dp
       real(dp) :: f
       real(dp), intent(in) :: x
     end function f
     subroutine report(k, x)
       use precision, only: dp
       integer, intent(in) :: k
       real(dp), intent(in) :: x
     end subroutine report
  end interface
  optional :: report
  real(dp) :: lo, hi, mid, flo, fmid
  lo = a; hi = b
  flo = f(lo)
  iters = 0
  do while (hi - lo > tol)
     iters = iters + 1
     mid = 0.5_dp*(lo + hi)
     fmid = f(mid)
     if (present(report)) call report(iters, mid)
     if (sign(1.0_dp, fmid) == sign(1.0_dp, flo)) then
        lo = mid; flo = fmid
     else
        hi = mid
     end if
  end do
  root = 0.5_dp*(lo + hi)
end subroutine bisect

function trapz(y, h) result(s)
  use precision, only: dp
  implicit none
  real(dp), intent(in) :: y(:), h
  real(dp) :: s
  integer :: n
  n = size(y)
  if (n < 2) then
     s = 0.0_dp
  else
     s = h*(sum(y(2:n-1)) + 0.5_dp*(y(1) + y(n)))
  end if
end function trapz
