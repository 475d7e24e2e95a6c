! Four checks of declarations: a generic name stands for functions only or
! for subroutines only; an array may not be the variable of a DATA implied
! DO; an undeclared implied-DO variable under IMPLICIT NONE is reported once;
! a variable declared alone in BLOCK DATA is declared for nothing, and a
! value DATA gives it is ignored.
module generics
  interface convert
    function to_real(x)
      integer, intent(in) :: x
      real :: to_real
    end function to_real
! expect(16): error: the procedure violates rules of unambiguous generic procedure references
    subroutine to_text(x, s)
      integer, intent(in) :: x
      character(len=*), intent(out) :: s
    end subroutine to_text
  end interface
  interface show
    subroutine show_int(x)
      integer, intent(in) :: x
    end subroutine show_int
    subroutine show_real(x)
      real, intent(in) :: x
    end subroutine show_real
  end interface
end module generics

subroutine array_as_variable
  real :: a(3)
  integer :: i(3)
! The variable has no type then, and the subscript it stands in no INTEGER.
! expect(15): error: name of an array is not allowed
! expect(11): error: expression must be of type integer
  data (a(i), i = 1, 3) / 3*1.0 /
  print *, a, i
end subroutine array_as_variable

subroutine tables
  implicit none
  real :: b(3)
  integer :: c(3)
! expect(15): error: identifier "J" has not been explicitly typed
  data (b(j), j = 1, 3) / 3*2.0 /
! expect(14): error: identifier "K" has not been explicitly typed
  c = (/ (k, k = 1, 3) /)
  print *, b, c
end subroutine tables

block data settings
! expect(8): warning: declaration of local variable "Y" ignored
  real y
  real z, w
  common /c/ z
  equivalence (w, z)
! expect(14): warning: DATA initialization of local variable "K" ignored
  integer :: k(2)
  data k / 1, 2 /
  integer, parameter :: n = 2
end block data settings
