! Moves particles; the module uses VECTORS and so does its procedure.
module particles
  use kinds_mod
  use vectors
  implicit none
  type particle
    type(vec) :: pos, vel
  end type particle
contains
  subroutine advance(p, dt)
    use vectors
    type(particle), intent(inout) :: p
    real(wp), intent(in) :: dt
    p%pos = p%pos + dt * p%vel
    if (norm(p%pos) > 100.0_wp) p%vel = (-1.0_wp) * p%vel
  end subroutine advance
end module particles
