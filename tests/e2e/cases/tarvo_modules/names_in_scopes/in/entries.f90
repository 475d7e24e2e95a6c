! ENTRY names of functions declared before and after the ENTRY statement:
! arrays, a pointer and scalars, with and without IMPLICIT NONE; a
! subroutine's entry.
function f1(a)
  integer, dimension(2,2) :: a, b, f1, e1
  f1 = a
  return
  entry e1(b)
  e1 = b
end function f1

function f2(a)
  implicit none
  integer :: a(2), f2(2)
  entry e2(b)
  integer :: b(2), e2(2)
  f2 = a
  return
  e2 = b
end function f2

function f3(a)
  real :: a
  real, pointer :: f3(:), e3(:)
  allocate(f3(2))
  f3 = a
  return
  entry e3(a)
  allocate(e3(3))
  e3 = a
end function f3

function f4(a)
  implicit none
  integer :: a, f4
  entry e4(a)
  integer :: e4
  f4 = a
end function f4

function f5(a)
  real :: a, f5
  f5 = a
  return
  entry e5(a)
  e5 = 2.0 * a
end function f5

subroutine s1(a)
  integer :: a, b
  a = 1
  return
  entry s1e(b)
  b = 2
end subroutine s1
