module solvers_if
  use precision, only: wp => dp
  implicit none
  interface
     subroutine bisect(f, a, b, tol, root, iters, report)
       use precision, only: dp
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
     end subroutine bisect
     function trapz(y, h) result(s)
       use precision, only: dp
       real(dp), intent(in) :: y(:), h
       real(dp) :: s
     end function trapz
  end interface
  real(wp), parameter :: default_tol = 1.0e-10_wp
end module solvers_if
