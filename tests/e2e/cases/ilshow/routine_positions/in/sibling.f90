module sibling
  implicit none
contains
  subroutine user(k)
    integer, intent(inout) :: k
    k = f(k)
    call s(k)
  end subroutine user
  integer function f(a)
    integer, intent(in) :: a
    f = a + 1
  end function f
  subroutine s(a)
    integer, intent(inout) :: a
    a = 2 * a
  end subroutine s
end module sibling
