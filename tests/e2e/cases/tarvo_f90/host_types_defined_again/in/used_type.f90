module ma
  implicit none
  type point
     real :: x, y
  end type point
end module ma
module mb
  use ma
  implicit none
contains
  subroutine s(n)
    integer, intent(in) :: n
    type point
       integer :: i, j
    end type point
    type(point) :: q
    q = point(n, n + 1)
    print *, q%i + q%j
  end subroutine s
end module mb
program uses_type
  use ma
  implicit none
  call s(3)
contains
  subroutine s(n)
    integer, intent(in) :: n
    type point
       character(len=4) :: tag
       integer :: count
    end type point
    type(point) :: rec
    rec = point('cell', n)
    print *, rec%tag, rec%count
  end subroutine s
end program uses_type
