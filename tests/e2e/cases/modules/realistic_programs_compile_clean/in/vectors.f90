! A small vector type with operators, used by a module and again inside one
! of that module's procedures.
module vectors
  use kinds_mod
  implicit none
  type vec
    real(wp) :: x, y
  end type vec
  interface operator(+)
    module procedure vec_add
  end interface
  interface operator(*)
    module procedure scale_vec
  end interface
  interface norm
    module procedure vec_norm
  end interface
contains
  function vec_add(a, b) result(c)
    type(vec), intent(in) :: a, b
    type(vec) :: c
    c%x = a%x + b%x
    c%y = a%y + b%y
  end function vec_add
  function scale_vec(s, a) result(c)
    real(wp), intent(in) :: s
    type(vec), intent(in) :: a
    type(vec) :: c
    c%x = s * a%x
    c%y = s * a%y
  end function scale_vec
  function vec_norm(a) result(n)
    type(vec), intent(in) :: a
    real(wp) :: n
    n = sqrt(a%x**2 + a%y**2)
  end function vec_norm
end module vectors
