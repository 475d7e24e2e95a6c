program hostt2
  implicit none
  type point
     real :: x, y
  end type point
  type(point) :: p
  p = point(1.0, 2.0)
  call s1(3)
  call s2()
contains
  subroutine s1(n)
    integer, intent(in) :: n
    type point
       integer :: i, j
       type(point), pointer :: next
    end type point
    type(point), target :: q
    nullify(q%next)
    q = point(n, n + 1, q%next)
    print *, q%i + q%j
  end subroutine s1
  subroutine s2()
    type(point) :: h
    h = point(p%x, 3.0)
    print *, h%x + h%y
  end subroutine s2
end program hostt2
