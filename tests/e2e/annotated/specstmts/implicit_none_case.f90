! args: -U
program p
implicit none
! expect(12): warning: variable "abc" declared and never referenced
integer :: abc
! expect(1): error: identifier "ABC" has not been explicitly typed
ABC = 1
end program p
! status: 2
