module precisions
  implicit none
  integer, parameter :: sp = selected_real_kind(6, 37)
  integer, parameter :: dp = selected_real_kind(15, 307)
end module precisions
program rk
  use precisions
  implicit none
  real(sp) :: x
  real(dp) :: y
  real(selected_real_kind(15, 307)) :: z
  real(selected_real_kind(15, 2500)) :: w
  real(selected_real_kind(r=300)) :: u
  real(selected_real_kind(r=300, p=6)) :: t
  real(selected_real_kind(r=5000)) :: v
  integer, parameter :: none = selected_real_kind()
  x = 1.0_sp
  y = 2.0_dp
  z = y
  w = 1.0
  u = 1.0
  t = 1.0
  v = 1.0
  print *, x, y, z, w, u, t, v, none
end program rk
