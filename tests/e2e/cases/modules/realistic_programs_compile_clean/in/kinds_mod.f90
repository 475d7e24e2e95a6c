! Working precision and a few constants shared by the other files.
module kinds_mod
  implicit none
  integer, parameter :: wp = kind(1.0d0)
  integer, parameter :: sp = kind(1.0)
  integer, parameter :: name_len = 16
  real(wp), parameter :: pi = 3.141592653589793_wp
end module kinds_mod
