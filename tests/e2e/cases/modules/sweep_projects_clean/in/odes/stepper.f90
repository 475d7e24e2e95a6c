subroutine rk4_step(f, t, y, h)
  use ode_kinds_only
  implicit none
  interface
     subroutine f(t, y, dydt)
       use ode_kinds_only
       real(wp), intent(in) :: t, y(:)
       real(wp), intent(out) :: dydt(size(y))
     end subroutine f
  end interface
  real(wp), intent(inout) :: t, y(:)
  real(wp), intent(in) :: h
  real(wp), dimension(size(y)) :: k1, k2, k3, k4
  call f(t, y, k1)
  call f(t + h/2, y + h/2*k1, k2)
  call f(t + h/2, y + h/2*k2, k3)
  call f(t + h, y + h*k3, k4)
  y = y + h/6*(k1 + 2*k2 + 2*k3 + k4)
  t = t + h
end subroutine rk4_step

subroutine rhs_func(t, y, dydt)
  use ode_kinds_only
  implicit none
  real(wp), intent(in) :: t, y(:)
  real(wp), intent(out) :: dydt(size(y))
  dydt(1) = y(2)
  dydt(2) = -y(1) + 0.0_wp*t
end subroutine rhs_func

program oscillator
  use ode_interfaces
  implicit none
  real(dp) :: t, y(2), h
  integer :: i
  t = 0.0_dp
  y = (/ 1.0_dp, 0.0_dp /)
  h = 0.01_dp
  do i = 1, 100
     call rk4_step(rhs_func, t, y, h)
  end do
  print *, t, y, max_eq
end program oscillator
