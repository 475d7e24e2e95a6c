subroutine local_against_used
  use geom, only: point
  implicit none
  type mine
    real :: x, y
  end type mine
  type(point) :: p
  type(mine) :: m
  m%x = 1.0
  m%y = 2.0
  p = m
  m = p
  p = mine(1.0, 2.0)
end subroutine local_against_used
subroutine renamed_beside_local
  use geom, only: gp => point
  implicit none
  type point
    real :: x, y
  end type point
  type(gp) :: g
  type(point) :: p
  p%x = 1.0
  p%y = 2.0
  g = p
  p = g
  g = point(1.0, 2.0)
  p = gp(1.0, 2.0)
end subroutine renamed_beside_local
program one_definition
  use geom, only: a => point
  use shapes, only: corner
  implicit none
  type(a) :: pa
  pa = corner
  call inner
contains
  subroutine inner
    use geom, only: b => point, origin
    type(b) :: pb
    pb = pa
    pa = pb
    corner = b(1.0, 2.0)
    origin = a(1.0, 2.0)
    pb = corner
  end subroutine inner
end program one_definition
subroutine sequence_against_plain
  implicit none
  type s
    sequence
    integer :: id
    real :: w
  end type s
  type n
    integer :: id
    real :: w
  end type n
  type(s) :: x
  type(n) :: y
  y%id = 1
  y%w = 2.0
  x = y
  y = x
end subroutine sequence_against_plain
subroutine nowhere
  implicit none
  type(ghost) :: g
  real :: r
  r = g
  g = r
end subroutine nowhere
