module phys_constants
  implicit none
  integer, parameter :: sp = kind(1.0), dp = kind(1.0d0)
  real(dp) :: c_light, h_planck, k_boltz
  common /phys/ c_light, h_planck, k_boltz
  real(dp) :: work(100)
  integer :: iwork(200)
  equivalence (work(1), iwork(1))
  integer :: flags(4), first_flag
  equivalence (flags(1), first_flag)
  save /phys/, work, flags
contains
  subroutine init_constants()
    c_light = 2.99792458e8_dp
    h_planck = 6.62607015e-34_dp
    k_boltz = 1.380649e-23_dp
    flags = 0
  end subroutine init_constants
end module phys_constants
