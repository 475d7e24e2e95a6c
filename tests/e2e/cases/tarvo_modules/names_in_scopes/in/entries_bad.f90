! A subroutine's entry declared an array, a function's entry used as a
! variable before its ENTRY statement, and an entry left untyped under
! IMPLICIT NONE.
subroutine s2(a)
  integer :: a, b
  integer :: e6(2)
  a = 1
  return
  entry e6(b)
  b = 2
end subroutine s2

function f6(a)
  integer :: a, f6
  integer :: e7(2)
  e7 = a
  f6 = a
  return
  entry e7(a)
  e7 = a
end function f6

function f7(a)
  implicit none
  integer :: a, f7
  entry e8(a)
  f7 = a
end function f7
