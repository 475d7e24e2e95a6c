program host
  implicit none
  integer :: n
  n = f(2)
  call s(n)
  print *, n
contains
  integer function f(a)
    integer, intent(in) :: a
    f = a + 1
  end function f
  subroutine s(a)
    integer, intent(inout) :: a
    a = 2 * a
  end subroutine s
end program host
