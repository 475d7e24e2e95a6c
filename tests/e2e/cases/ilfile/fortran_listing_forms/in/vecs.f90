module vecs
  implicit none
  private
  public :: vec, operator(+), assignment(=)
  type vec
    real :: x, y
  end type vec
  interface operator(+)
    module procedure addv
  end interface
  interface assignment(=)
    module procedure setv
  end interface
contains
  function addv(a, b) result(c)
    type(vec), intent(in) :: a, b
    type(vec) :: c
    c%x = a%x + b%x
    c%y = a%y + b%y
  end function addv
  subroutine setv(a, r)
    type(vec), intent(out) :: a
    real, intent(in) :: r
    a%x = r
    a%y = r
  end subroutine setv
end module vecs
