! "+" and the generic STRETCH are public, their specifics TADD and TSCALE
! private; TADDS, another specific of "+", is public by name.
module vec
  implicit none
  private
  public :: t, operator(+), tadds, stretch
  type t
     real :: v
  end type t
  interface operator(+)
     module procedure tadd, tadds
  end interface
  interface stretch
     module procedure tscale
  end interface
contains
  function tadd(x, y)
    type(t), intent(in) :: x, y
    type(t) :: tadd
    tadd%v = x%v + y%v
  end function tadd
  function tadds(x, r)
    type(t), intent(in) :: x
    real, intent(in) :: r
    type(t) :: tadds
    tadds%v = x%v + r
  end function tadds
  function tscale(x, r)
    type(t), intent(in) :: x
    real, intent(in) :: r
    type(t) :: tscale
    tscale%v = x%v * r
  end function tscale
end module vec
