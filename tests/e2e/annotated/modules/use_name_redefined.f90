! status: 2
! A name brought in by USE is not defined again in the unit that uses it,
! and an empty definition is not taken for one still to come.
module m
type t
! expect: error: expected component definition statement
end type t
type u
integer :: a
end type u
end module m

program p
use m
! expect: error: declaration conflicts with previous specifications
type t
! expect: error: expected component definition statement
end type t
! expect: error: declaration conflicts with previous specifications
type u
integer :: b
end type u
end

module twice
type e
! expect: error: expected component definition statement
end type e
! expect: error: declaration conflicts with previous specifications
type e
! expect: error: expected component definition statement
end type e
end module twice

subroutine q
use m
contains
! expect: error: declaration conflicts with previous specifications
subroutine u
end subroutine u
end subroutine q
