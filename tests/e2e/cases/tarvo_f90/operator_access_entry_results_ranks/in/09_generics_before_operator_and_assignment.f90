module m
  implicit none
  type t
     real :: v
  end type t
  interface set
     module procedure from_real
  end interface
  interface assignment(=)
     module procedure from_real
  end interface
  interface g1
     module procedure plus
  end interface
  interface g2
     module procedure plus
  end interface
  interface operator(+)
     module procedure plus
  end interface
  interface g3
     function ext(x)
       real, intent(in) :: x
       real :: ext
     end function ext
     module procedure neg
  end interface
  interface operator(-)
     module procedure neg
  end interface
contains
  subroutine from_real(a, r)
    type(t), intent(out) :: a
    real, intent(in) :: r
    a%v = r
  end subroutine from_real
  function plus(a, b) result(c)
    type(t), intent(in) :: a, b
    type(t) :: c
    c%v = a%v + b%v
  end function plus
  function neg(a)
    type(t), intent(in) :: a
    real :: neg
    neg = -a%v
  end function neg
end module m
program p
  use m
  implicit none
  type(t) :: a, b
  real :: z
  a = 1.0
  call set(b, 2.0)
  a = a + b
  a = g1(a, b)
  z = -a + g3(1.0)
  print *, z
end program p
