! status: 2
! A main program or module is never entered: its variables cannot take a
! length or bounds from a value known only at run time, nor can a component.
module m
integer :: i
integer, parameter :: n = 3
end module m

module holder
use m
! expect(26): error: program/module variable entity should not be automatic object
integer, dimension(i) :: k
! expect(21): error: program/module variable entity should not be automatic object
character(len=i) :: c2
integer, dimension(n + 1) :: fixed
character(len=2 * n) :: c3
integer, pointer :: p(:)
type t
! expect(12): error: derived type component entity should not be automatic object
integer :: a(i)
! expect(21): error: derived type component entity should not be automatic object
character(len=i) :: s
integer :: b(n)
end type t
end module holder

program main
use m
! expect(26): error: program/module variable entity should not be automatic object
integer, dimension(i) :: k
! expect(21): error: program/module variable entity should not be automatic object
character(len=i) :: c2
k = 1
c2 = 'a'
end program main

subroutine sub
use m
integer, dimension(i) :: k
character(len=i) :: c2
k = 1
c2 = 'a'
end subroutine sub
