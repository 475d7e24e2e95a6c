module vec3_mod
  use precision
  implicit none
  private
  type, public :: vec3
     real(dp) :: x, y, z
  end type vec3

  public :: add, dot, norm, scale, operator(+), operator(*), operator(.dot.)
  public :: assignment(=), zero_vec

  interface add
     module procedure vec_add, vec_add_scalar
  end interface
  interface operator(+)
     module procedure vec_add
  end interface
  interface operator(*)
     module procedure vec_scale_l, vec_scale_r
  end interface
  interface scale
     module procedure vec_scale_l
  end interface
  interface dot
     module procedure vec_dot
  end interface
  interface operator(.dot.)
     module procedure vec_dot
  end interface
  interface assignment(=)
     module procedure vec_from_real, vec_to_array
  end interface

contains

  function vec_add(a, b) result(c)
    type(vec3), intent(in) :: a, b
    type(vec3) :: c
    c%x = a%x + b%x
    c%y = a%y + b%y
    c%z = a%z + b%z
  end function vec_add

  function vec_add_scalar(a, s) result(c)
    type(vec3), intent(in) :: a
    real(dp), intent(in) :: s
    type(vec3) :: c
    c = vec3(a%x + s, a%y + s, a%z + s)
  end function vec_add_scalar

  function vec_scale_l(s, a) result(c)
    real(dp), intent(in) :: s
    type(vec3), intent(in) :: a
    type(vec3) :: c
    c = vec3(s*a%x, s*a%y, s*a%z)
  end function vec_scale_l

  function vec_scale_r(a, s) result(c)
    type(vec3), intent(in) :: a
    real(dp), intent(in) :: s
    type(vec3) :: c
    c = vec_scale_l(s, a)
  end function vec_scale_r

  real(dp) function vec_dot(a, b)
    type(vec3), intent(in) :: a, b
    vec_dot = a%x*b%x + a%y*b%y + a%z*b%z
  end function vec_dot

  real(dp) function norm(a)
    type(vec3), intent(in) :: a
    norm = sqrt(a .dot. a)
  end function norm

  subroutine vec_from_real(v, r)
    type(vec3), intent(out) :: v
    real(dp), intent(in) :: r
    v%x = r; v%y = r; v%z = r
  end subroutine vec_from_real

  subroutine vec_to_array(a, v)
    real(dp), intent(out) :: a(3)
    type(vec3), intent(in) :: v
    a = (/ v%x, v%y, v%z /)
  end subroutine vec_to_array

  function zero_vec() result(v)
    type(vec3) :: v
    v = 0.0_dp
  end function zero_vec
end module vec3_mod
