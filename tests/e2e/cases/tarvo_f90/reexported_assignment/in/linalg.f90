module linalg
  use kinds_mod, only: dp
  use vectors, only: vector, matrix, assignment(=), operator(+), operator(*), norm, zero_vector
  implicit none
  private
  public :: vector, matrix, assignment(=), operator(+), operator(*), norm, dp, rotate, zero_vector
contains
  function rotate(m, v) result(w)
    type(matrix), intent(in) :: m
    type(vector), intent(in) :: v
    type(vector) :: w
    w = m * v
  end function rotate
end module linalg
module physics
  use linalg, only: vec => vector, mat => matrix, assignment(=), operator(+), operator(*), dp, zero_vector
  implicit none
  type particle
    type(vec) :: pos, vel
    real(dp) :: mass
  end type particle
contains
  subroutine step(p, dt)
    type(particle), intent(inout) :: p
    real(dp), intent(in) :: dt
    type(vec) :: v
    v = p%vel
    p%pos = p%pos + dt * v
    p%vel = zero_vector
    p%vel = 1.0_dp
  end subroutine step
end module physics
program sim
  use physics
  use linalg, only: norm, matrix, rotate, vector
  implicit none
  type(particle) :: p
  type(matrix) :: r
  type(vector) :: w
  real(dp) :: a(3)
  p%pos = 0.0_dp
  p%vel = (/1.0_dp, 2.0_dp, 3.0_dp/)
  p%mass = 1.0_dp
  r = 1.0_dp
  call step(p, 0.1_dp)
  w = rotate(r, p%pos)
  a = w
  p%pos = w
  w = vector((/1.0_dp, 0.0_dp, 0.0_dp/))
  p = particle(w, w, 2.0_dp)
  call report
  print *, norm(w), a
contains
  subroutine report
    type(vec) :: q
    q = p%pos
    q = 2.0_dp
    w = q
    print *, norm(q)
  end subroutine report
end program sim
