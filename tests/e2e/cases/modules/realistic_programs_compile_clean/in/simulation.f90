! A driver using the particle and vector modules together.
program simulation
  use kinds_mod
  use vectors
  use particles
  use integrate
  implicit none
  type(particle) :: p
  integer :: step
  p%pos = vec(0.0_wp, 0.0_wp)
  p%vel = vec(1.0_wp, 0.5_wp)
  do step = 1, 10
    call advance(p, 0.1_wp)
  end do
  print *, norm(p%pos + p%vel)
  call report()
end program simulation
