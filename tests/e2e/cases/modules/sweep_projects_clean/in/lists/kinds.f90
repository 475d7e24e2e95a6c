module kinds
  implicit none
  private
  integer, parameter, public :: sp = kind(1.0), dp = kind(1.0d0)
  integer, parameter, public :: ik = selected_int_kind(8)
  real(dp), parameter, public :: pi = 3.14159265358979323846_dp
  real(dp), parameter, public :: eps_dp = epsilon(1.0_dp)
end module kinds
