module access
  implicit none
  private
  public :: f, s
  private :: g
contains
  integer function f(a)
    integer, intent(in) :: a
    f = g(a)
  end function f
  subroutine s(a)
    integer, intent(inout) :: a
    a = 2 * a
  end subroutine s
  integer function g(a)
    integer, intent(in) :: a
    g = a + 1
  end function g
end module access
