! One generic for both real kinds; the module that uses it reaches it again
! inside a procedure, with ONLY and with a rename.
module statistics
  use precision
  implicit none
  private
  public :: mean, spread_of
  interface mean
    module procedure mean_sp, mean_dp
  end interface
  interface spread_of
    module procedure spread_dp
  end interface
contains
  real(sp) function mean_sp(x)
    real(sp), intent(in) :: x(:)
    mean_sp = sum(x) / max(1, size(x))
  end function mean_sp
  real(dp) function mean_dp(x)
    real(dp), intent(in) :: x(:)
    mean_dp = sum(x) / max(1, size(x))
  end function mean_dp
  real(dp) function spread_dp(x)
    real(dp), intent(in) :: x(:)
    spread_dp = maxval(x) - minval(x)
  end function spread_dp
end module statistics

module report_stats
  use precision
  use statistics
  implicit none
contains
  subroutine summary(x, y)
    use statistics, only: mean, range_of => spread_of
    real(dp), intent(in) :: x(:)
    real(sp), intent(in) :: y(:)
    real(dp) :: m
    m = mean(x)
    print '(3F12.5)', m, mean(y), range_of(x)
    print '(F12.5)', spread_of(x) + mean(x)
  end subroutine summary
end module report_stats
