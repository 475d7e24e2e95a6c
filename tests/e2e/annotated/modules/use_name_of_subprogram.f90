! status: 2
! Inside a subprogram its own name cannot also stand for an entity brought
! in by USE, under that entity's name or a local one, even when a RESULT
! clause gives the function's value another name.
module m
integer :: c, d
end module m

subroutine c
! expect(14): error: name clash between dummy argument "C" and symbol from USE "M"
use m, only: c
end subroutine c

subroutine e
! expect(8): error: name clash between dummy argument "E" and symbol from USE "M"
use m, e => d
end subroutine e

function g() result(r)
! expect(14): error: name clash between dummy argument "G" and symbol from USE "M"
use m, only: g => c
r = 1
end function g

subroutine f
use m, only: c
c = 1
end subroutine f

function h() result(r)
use m, only: k => c
r = k
end function h
