subroutine quiet (n)
  integer, intent(out) :: n
  n = 1
end subroutine quiet
module mh
  implicit none
contains
  subroutine still (n)
    integer, intent(out) :: n
    n = 2
  end subroutine still
  subroutine loud (n)
    integer, intent(out) :: n
    integer*3 k
    n = 3
  end subroutine loud
end module mh
