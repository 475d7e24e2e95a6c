! Kinds of the target by their values: 1 is the short kind of each type and
! 2 the long one; named once here and used everywhere else.
module precision
  implicit none
  integer, parameter :: sp = 1, dp = 2
  integer, parameter :: i2 = 1, i4 = 2
  integer, parameter :: l1 = 1
  real(dp), parameter :: two_pi = 6.283185307179586_dp
  real(sp), parameter :: eps_sp = 1.0e-6_sp
  integer(i2), parameter :: max_short = 32767_i2
  integer(i2), parameter :: codes(3) = (/ 1_i2, -1_i2, max_short /)
end module precision
