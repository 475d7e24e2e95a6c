! status: 2
! Inside a subprogram its own name cannot also stand for an entity brought
! in by USE, under that entity's name or a local one.
module m
integer :: c, d
end module m

subroutine c
! expect: error: name clash between dummy argument "C" and symbol from USE "M"
use m, only: c
end subroutine c

subroutine e
! expect: error: name clash between dummy argument "E" and symbol from USE "M"
use m, e => d
end subroutine e

subroutine f
use m, only: c
c = 1
end subroutine f
