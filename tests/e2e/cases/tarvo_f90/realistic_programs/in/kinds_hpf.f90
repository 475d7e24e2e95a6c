program relax
  implicit none
  integer, parameter :: dp = 8, n = 32
  real(kind=dp) :: u(n, n), v(n, n)
  integer(kind=2) :: sweep
  integer :: i, j
  logical(kind=1) :: settled
!HPF$ PROCESSORS grid(2, 2)
!HPF$ DISTRIBUTE u(BLOCK, BLOCK) &
!HPF$    ONTO grid
!HPF$ ALIGN v(i, j) &
!HPF$    & WITH u(i, j)
  do j = 1, n
    do i = 1, n
      u(i, j) = 0.0_dp
    end do
  end do
  u(1, :) = 1.0_dp
  v = u
  settled = .false.
  sweep = 0
  do while (.not. settled .and. sweep < 200)
    call smooth
    sweep = sweep + 1_2
    settled = residual() < 1.0e-6_dp
  end do
  print *, sweep, u(2, 2), residual()
contains
  subroutine smooth
    integer :: i, j
    do j = 2, n - 1
      do i = 2, n - 1
        v(i, j) = 0.25_dp * (u(i - 1, j) + u(i + 1, j) + u(i, j - 1) + u(i, j + 1))
      end do
    end do
    u(2:n - 1, 2:n - 1) = v(2:n - 1, 2:n - 1)
  end subroutine smooth
  function residual() result(r)
    real(kind=dp) :: r
    integer :: i
    r = 0.0_dp
    do i = 2, n - 1
      r = max(r, abs(u(i, 2) - v(i, 2)))
    end do
  end function residual
end program relax
