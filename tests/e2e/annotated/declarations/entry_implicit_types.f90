! An ENTRY statement that follows executable statements names a result
! typed by the IMPLICIT statements of its function, in an external function
! and in a module procedure.
function cf(n)
  implicit character*8 (c)
  cf = 'a'
  if (n > 0) return
  entry ce(n)
  ce = 'b'
end function cf
module entries
contains
  function lf(n)
    implicit logical (l)
    lf = .true.
    if (n > 0) return
    entry le(n)
    le = n > 0
  end function lf
  function rf(n)
    implicit double precision (d)
    rf = 1.0
    if (n > 0) return
    entry de(n)
    de = dsqrt(de)
  end function rf
! A REAL function with a CHARACTER entry cannot share its result.
! expect(12): error: entries of the function "RF2" are not equivalenceable
  function rf2(n)
    implicit character*8 (c)
    rf2 = 1.0
    if (n > 0) return
    entry ce2(n)
    ce2 = 'b'
  end function rf2
! IMPLICIT NONE: the types are given by a type statement.
  function cf3(n)
    implicit none
    integer :: n
    character*8 :: cf3, ce3
    cf3 = 'a'
    if (n > 0) return
    entry ce3(n)
    ce3 = 'b'
  end function cf3
end module entries
! IMPLICIT NONE and an untyped ENTRY: its name has no type.
function cf4(n)
  implicit none
  integer :: n
  character*8 :: cf4
  cf4 = 'a'
  if (n > 0) return
! expect(9): error: identifier "CE4" has not been explicitly typed
  entry ce4(n)
  ce4 = 'b'
end function cf4
