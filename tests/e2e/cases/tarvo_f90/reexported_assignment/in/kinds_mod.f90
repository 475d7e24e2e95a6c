module kinds_mod
  implicit none
  integer, parameter :: dp = selected_real_kind(12)
end module kinds_mod
