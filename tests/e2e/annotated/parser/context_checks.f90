! status: 2
module m
integer k
type t
  integer i
! expect(3): error: statement not allowed in type definition
  dimension q(2)
! expect(3): error: statement out of order -- ignored
  sequence
end type t
type u
! expect(1): error: expected component definition statement
end type u
private
! expect(1): error: statement not allowed in MODULE subprograms
entry e
! expect(1): error: statement not allowed in MODULE subprograms
k = 1
contains
subroutine s
! expect(1): error: statement out of order -- ignored
module procedure q
contains
subroutine inner
! expect(1): error: statement not allowed in internal subprograms
contains
end subroutine inner
end subroutine s
end module m

block data b
! expect(1): error: statement not allowed in BLOCK DATA subprograms
external f
! expect(1): error: statement not allowed in BLOCK DATA subprograms
interface
! expect(1): error: statement not allowed in BLOCK DATA subprograms
x = 1
end block data b

subroutine typed
type w
  integer j
! expect(1): error: missing END TYPE statement
! expect(1): error: recursive call of a non-recursive or statement function
call typed
end subroutine typed

subroutine host
interface
  subroutine body(x)
    real x
! expect(5): error: statement not allowed in interface bodies
    x = 1
! expect(5): error: statement not allowed in interface bodies
    contains
  end subroutine body
end interface
! expect(1): error: access specifier or statement may appear only in scoping union of a module
public
real y
y = 1
end subroutine host

program main
! expect(1): error: statement not allowed in PROGRAM subprograms
entry g
! expect(4): error: INCLUDE-line must not be supplied with a statement label
10 include 'context_checks.h'
end program main
