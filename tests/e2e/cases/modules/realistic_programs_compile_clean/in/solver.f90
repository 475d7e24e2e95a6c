! Internal procedures declare their own variables under the names of the
! host's and call the module's procedures, some defined further down.
module solver
  use precision
  implicit none
  integer :: count = 0
  real(dp) :: tol = 1.0e-8_dp
contains
  subroutine iterate(x, n)
    integer, intent(in) :: n
    real(dp), intent(inout) :: x(n)
    integer :: i
    do i = 1, n
      call relax(i)
    end do
    call log_count()
  contains
    subroutine relax(i)
      integer, intent(in) :: i
      real(dp) :: tol
      integer :: count
      tol = 0.5_dp
      count = i
      x(i) = damp(x(i), tol) + count * 0.0_dp
      call bump()
    end subroutine relax
  end subroutine iterate
  real(dp) function damp(v, f)
    real(dp), intent(in) :: v, f
    damp = v * f
    if (abs(damp) < tol) damp = 0.0_dp
  end function damp
  subroutine bump()
    count = count + 1
  end subroutine bump
  subroutine log_count()
    print *, 'relaxed', count
  end subroutine log_count
end module solver
