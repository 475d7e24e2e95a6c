program hpf_stencil
  implicit none
  integer, parameter :: n = 64
  real :: a(n, n), b(n, n)
  integer :: i, j
!HPF$ PROCESSORS procs(2, 2)
!HPF$ TEMPLATE t(n, n)
!HPF$ DISTRIBUTE t(BLOCK, BLOCK) &
!HPF$    ONTO procs
!HPF$ ALIGN a(i, j) &
!HPF$    WITH t(i, j)
!HPF$ ALIGN b(:, :) WITH &
!HPF$    t(:, :)
  a = 1.0
  b = 0.0
  do j = 2, n - 1
    do i = 2, n - 1
      b(i, j) = 0.25 * (a(i - 1, j) + a(i + 1, j) + a(i, j - 1) + a(i, j + 1))
    end do
  end do
  print *, sum(b)
end program hpf_stencil
