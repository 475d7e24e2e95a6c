module matrix_tools
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  real(dp) :: work(6, 5)
contains
  subroutine fill(a)
    real(dp), intent(out) :: a(:, :)
    integer :: i, j
    do j = 1, size(a, 2)
      do i = 1, size(a, 1)
        a(i, j) = real(i + j, dp)
      end do
    end do
  end subroutine fill
  real(dp) function trace_of(a)
    real(dp), intent(in) :: a(:, :)
    real(dp) :: work(2)
    integer :: i
    work = 0.0_dp
    do i = 1, min(size(a, 1), size(a, 2))
      work(1) = work(1) + a(i, i)
    end do
    trace_of = work(1)
  end function trace_of
end module matrix_tools
program use_matrix
  use matrix_tools, only: dp, fill, trace_of, scratch => work
  implicit none
  call fill(scratch)
  print *, trace_of(scratch)
end program use_matrix
