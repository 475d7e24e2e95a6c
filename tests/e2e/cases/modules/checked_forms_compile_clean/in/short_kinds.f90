! Constants of the short INTEGER and single REAL kinds at the ends of their
! ranges; bit patterns given in DATA; BLOCK DATA with every variable in COMMON.
module short_kinds
  implicit none
  integer, parameter :: i2 = selected_int_kind(4), sp = kind(1.0)
  integer(kind=i2), parameter :: lowest = -32767 - 1, highest = 32767
  real(kind=sp), parameter :: big = 3.0e38_sp, small = 1.0e-30_sp
end module short_kinds

subroutine masks(out)
  use short_kinds
  implicit none
  integer(kind=i2), intent(out) :: out(4)
  integer(kind=i2) :: all_ones, low_byte
  data all_ones / z'FFFF' /, low_byte / z'00FF' /
  out = (/ all_ones, low_byte, lowest, highest /)
end subroutine masks

block data limits
  real :: lo, hi
  integer :: steps
  common /range/ lo, hi, steps
  data lo, hi, steps / 0.0, 1.0, 10 /
end block data limits
