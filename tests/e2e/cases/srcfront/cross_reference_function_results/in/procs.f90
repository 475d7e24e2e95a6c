module procs
  implicit none
contains
  integer function f(a)
    integer, intent(in) :: a
    f = a
  end function f
  integer function g(a)
    integer, intent(in) :: a
    g = f(a) + h(a) + e(a)
  end function g
  integer function h(a)
    integer, intent(in) :: a
    integer :: e
    h = 2 * a
    return
  entry e(a)
    e = -a
  end function h
end module procs
