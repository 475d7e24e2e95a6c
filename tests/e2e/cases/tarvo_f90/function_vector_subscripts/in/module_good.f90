module picks
  implicit none
contains
  subroutine before(a, b)
    integer, intent(inout) :: a(10)
    integer, intent(in) :: b(10)
    a(evens(5)) = b(1:5)
  end subroutine before
  function evens(n)
    integer, intent(in) :: n
    integer :: evens(n), i
    evens = (/ (2 * i, i = 1, n) /)
  end function evens
  subroutine after(a, b)
    integer, intent(inout) :: a(10)
    integer, intent(in) :: b(10)
    a(evens(5)) = b(6:10)
  end subroutine after
end module picks
