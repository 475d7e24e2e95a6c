program p
  integer :: a(10), b(10), x(3), s
  integer :: c2(3,4), d2(2,3)
  b = 1
  c2 = 2
  d2 = 0
  a = 0
  ! FOO returns an array: each A(FOO(n)) is a section with a vector subscript
  a(foo(5)) = b(2:10:2)
  a(2:6) = b(foo(5))
  a(foo(3)) = b(foo(3)) + b(1:3)
  x = foo(3) + 1
  x = a(foo(3)) + b(2:4)
  d2 = c2(foo(2), 1:3)
  d2(1:2, 1:3) = c2(foo(2), 1:3) + d2(1:2, 1:3)
  c2(foo(2), 2:4) = d2
  where (x > 0) a(foo(3)) = 5
  s = sum(a(foo(3)))
  x = abs(a(foo(3)))
  print *, a, x, s, d2
  call later()
contains
  function foo(n)
    integer :: i, n
    integer, dimension(n) :: foo
    foo = (/ (i + 3, i = 1, n) /)
  end function foo
  subroutine later()
    integer :: v(10), w(10)
    w = 2
    v(foo(4)) = w(1:4)
    print *, v
  end subroutine later
end program p
