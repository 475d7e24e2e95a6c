program heat_solver
  implicit none
  integer, parameter :: nx = 50, nsteps = 100
  real, parameter :: alpha = 0.1
  real :: u(nx), unew(nx)
  integer :: i, step
  do i = 1, nx
    u(i) = real(i - 1) / real(nx - 1)
  end do
  do step = 1, nsteps
    call advance(u, unew)
    u = unew
  end do
  call report(u)
contains
  subroutine advance(v, w)
    real, intent(in) :: v(nx)
    real, intent(out) :: w(nx)
    integer :: i
    w(1) = v(1)
    w(nx) = v(nx)
    do i = 2, nx - 1
      w(i) = v(i) + alpha * (v(i - 1) - 2.0 * v(i) + v(i + 1))
    end do
  end subroutine advance
  subroutine report(v)
    real, intent(in) :: v(:)
    integer :: step
    real :: u
    step = size(v)
    u = sum(v) / real(step)
    print *, 'mean temperature', u, ' over ', step, ' points'
  end subroutine report
end program heat_solver
