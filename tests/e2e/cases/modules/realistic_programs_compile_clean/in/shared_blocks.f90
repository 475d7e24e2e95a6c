! COMMON and EQUIVALENCE kept in a module, reached with ONLY and renames.
module shared_blocks
  use precision
  implicit none
  integer(i4) :: nsteps, nout
  real(dp) :: clock, dt
  common /timing/ nsteps, nout, clock, dt
  integer(i4) :: flags(4)
  integer(i4) :: first_flag
  equivalence (flags(1), first_flag)
  character(len=8) :: run_name
  common /names/ run_name
  save /timing/, /names/
end module shared_blocks

program driver
  use precision, only: dp
  use shared_blocks, only: steps => nsteps, dt, run_name, flags, first => first_flag
  use solver, only: iterate, tolerance => tol
  use mesh_data, only: total_area
  use report_stats
  implicit none
  real(dp) :: x(4)
  steps = 4
  dt = 0.1_dp
  run_name = 'demo'
  flags = 0
  first = 1
  x = (/ 1.0_dp, 2.0_dp, 3.0_dp, 4.0_dp /)
  tolerance = 1.0e-6_dp
  call iterate(x, steps)
  call summary(x, real(x))
  print *, run_name, flags(1), total_area() * dt
end program driver
