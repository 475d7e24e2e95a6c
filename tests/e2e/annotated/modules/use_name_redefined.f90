! status: 2
! A name brought in by USE is not defined again in the unit that uses it,
! and an empty definition is not taken for one still to come.
module m
type t
! expect(1): error: expected component definition statement
end type t
type u
integer :: a
end type u
end module m

program p
use m
! expect(6): error: declaration conflicts with previous specifications
type t
! expect(1): error: expected component definition statement
end type t
! expect(6): error: declaration conflicts with previous specifications
type u
integer :: b
end type u
end

module twice
type e
! expect(1): error: expected component definition statement
end type e
! expect(6): error: declaration conflicts with previous specifications
type e
! expect(1): error: expected component definition statement
end type e
end module twice

subroutine q
use m
contains
! expect(12): error: declaration conflicts with previous specifications
subroutine u
end subroutine u
end subroutine q
