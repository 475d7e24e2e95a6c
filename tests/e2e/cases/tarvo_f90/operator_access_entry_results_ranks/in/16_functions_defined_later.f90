program p
  implicit none
  integer :: a(10), b(10), c2(3,4), d2(2,3), x(3)
  b = 1
  c2 = 2
  a(kf(2)) = b
  d2 = c2(kf(1), :)
  a(foo(3)) = b(1:3)
  x = c2(1:3, foo(1))
  a(ext(1)) = b
  print *, a, d2, x
  call later()
contains
  integer function kf(n)
    integer, intent(in) :: n
    kf = n
  end function kf
  function foo(n)
    integer :: i, n
    integer, dimension(n) :: foo
    foo = (/ (i, i = 1, n) /)
  end function foo
  subroutine later()
    integer :: v(10), w(10)
    w = 2
    v(foo(4)) = w(1:4)
    v(kf(4)) = w
    print *, v
  end subroutine later
end program p
module mm
  implicit none
contains
  subroutine before(a, b)
    integer, intent(inout) :: a(10)
    integer, intent(in) :: b(10)
    a(sc(5)) = b
    a(evens(5)) = b(1:5)
  end subroutine before
  integer function sc(n)
    integer, intent(in) :: n
    sc = n
  end function sc
  function evens(n)
    integer, intent(in) :: n
    integer :: evens(n), i
    evens = (/ (2 * i, i = 1, n) /)
  end function evens
end module mm
