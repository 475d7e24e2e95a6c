module ode_interfaces
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  integer, parameter :: max_eq = 8
  interface
     subroutine rhs_func(t, y, dydt)
       use ode_kinds_only
       real(wp), intent(in) :: t, y(:)
       real(wp), intent(out) :: dydt(size(y))
     end subroutine rhs_func
     subroutine rk4_step(f, t, y, h)
       use ode_kinds_only
       interface
          subroutine f(t, y, dydt)
            use ode_kinds_only
            real(wp), intent(in) :: t, y(:)
            real(wp), intent(out) :: dydt(size(y))
          end subroutine f
       end interface
       real(wp), intent(inout) :: t, y(:)
       real(wp), intent(in) :: h
     end subroutine rk4_step
  end interface
end module ode_interfaces
