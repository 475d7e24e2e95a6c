module ode_kinds_only
  implicit none
  integer, parameter :: wp = selected_real_kind(12)
end module ode_kinds_only
