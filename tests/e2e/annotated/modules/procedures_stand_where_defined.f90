! args: -r -M .
! A procedure whose name PUBLIC or PRIVATE mentioned first is declared where
! its FUNCTION or SUBROUTINE statement names it, and the messages about it
! stand there: a module procedure never referenced, an interface body whose
! result type differs from the definition earlier in the file.
real function ext(a)
  integer, intent(in) :: a
  ext = a
end function ext
module hidden
  implicit none
  private
  public :: f, ext
  private :: g, s
  interface
! expect(22): error: return type inconsistent for a previous specification of the function "EXT"
    integer function ext(a)
      integer, intent(in) :: a
    end function ext
  end interface
contains
  integer function f(a)
    integer, intent(in) :: a
    f = a
  end function f
! expect(20): remark: routine "G" declared and never referenced
  integer function g(a)
    integer, intent(in) :: a
    g = a
  end function g
! expect(14): remark: routine "S" declared and never referenced
  subroutine s
  end subroutine s
end module hidden
