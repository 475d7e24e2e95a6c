! A whole assumed-size array has no size to assign over: it may not be the
! variable of an assignment, as it may not stand in an expression. Its
! elements and sections with an upper bound may, and it may be passed whole.
subroutine fill(a, n, b)
  integer :: n
  real :: a(n, *), b(*)
! expect(3): error: an assumed-size array is not allowed
  a = 1.0
! expect(3): error: an assumed-size array is not allowed
  b = 2.0
! expect(7): error: an assumed-size array is not allowed
  b = b + 1.0
  a(1, 1) = 1.0
  a(1:n, 2) = 3.0
  b(1:n) = a(1:n, 2)
  b(n) = 0.0
  call clear(b, n)
end subroutine fill
