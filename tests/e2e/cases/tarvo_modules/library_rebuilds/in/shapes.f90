! Modules whose generics, operators and assignment name specifics of 0, 1,
! 2 and 5 dummies; SOLVER and STEPPER each contain a subroutine INIT.
module shapes
  implicit none
  type vec
    real :: x, y
  end type vec
  interface assignment(=)
    module procedure vec_from_real
  end interface
  interface operator(+)
    module procedure vec_add
  end interface
  interface operator(.cross.)
    module procedure vec_cross
  end interface
  interface vlen
    module procedure vlen0, vlen1, vlen2, vlen5
  end interface
contains
  subroutine vec_from_real(v, r)
    type(vec), intent(out) :: v
    real, intent(in) :: r
    v%x = r
    v%y = r
  end subroutine vec_from_real
  function vec_add(a, b) result(c)
    type(vec), intent(in) :: a, b
    type(vec) :: c
    c%x = a%x + b%x
    c%y = a%y + b%y
  end function vec_add
  real function vec_cross(a, b)
    type(vec), intent(in) :: a, b
    vec_cross = a%x*b%y - a%y*b%x
  end function vec_cross
  real function vlen0()
    vlen0 = 0.0
  end function vlen0
  real function vlen1(a)
    real, intent(in) :: a
    vlen1 = abs(a)
  end function vlen1
  real function vlen2(a, b)
    real, intent(in) :: a, b
    vlen2 = sqrt(a*a + b*b)
  end function vlen2
  real function vlen5(a, b, c, d, e)
    real, intent(in) :: a, b, c, d, e
    vlen5 = a + b + c + d + e
  end function vlen5
end module shapes

module solver
  implicit none
  interface solve
    module procedure solve1, solve3
  end interface
contains
  subroutine solve1(x)
    real :: x
    x = 1.0
  end subroutine solve1
  subroutine solve3(x, y, z)
    real :: x, y, z
    x = y + z
  end subroutine solve3
  subroutine init(a, b, c)
    real :: a, b, c
    a = b + c
  end subroutine init
end module solver

module stepper
  implicit none
  interface step
    module procedure init, step2
  end interface
contains
  subroutine init(a)
    real :: a
    a = 0.0
  end subroutine init
  subroutine step2(a, b)
    real :: a, b
    a = b
  end subroutine step2
end module stepper
