module entries
  implicit none
  public :: e
contains
  integer function user(k)
    integer, intent(in) :: k
    user = d(k) + e(k)
  end function user
  integer function h(a)
    integer, intent(in) :: a
    integer :: d, e
    h = a
    return
  entry d(a)
    d = a - 1
    return
  entry e(a)
    e = a + 1
  end function h
end module entries
