! The ENTRY names of module functions are module procedures of their own
! types; the module's default PRIVATE applies to each by its own name:
! PEEK_FIRST, PEEK_COUNT and HALVED are public, PEEK_TWICE and SCALED
! are not.
module m16
  implicit none
  private
  public :: peek, peek_first, peek_count, halved
contains
  real function peek(x)
    real, intent(in) :: x
    real :: peek_first, peek_twice
    integer :: peek_count
    peek = x
    return
  entry peek_first(x)
    peek_first = x + 1.0
    return
  entry peek_twice(x)
    peek_twice = 2.0 * x
    return
  entry peek_count(x)
    peek_count = nint(x)
  end function peek
  real function scaled(x)
    real, intent(in) :: x
    real :: halved
    scaled = 3.0 * x
    return
  entry halved(x)
    halved = 0.5 * x
  end function scaled
end module m16
