module precision
  implicit none
  integer, parameter :: sp = kind(1.0), dp = selected_real_kind(12)
end module precision
