! A subroutine has no value: inside it, its own name takes no type, whether
! it is external, internal or the body of an interface. A function's name
! is its result and takes one.
subroutine s
! expect(12): error: typed name is not allowed -- type specification ignored
integer :: s
end subroutine s

subroutine s2(a)
! expect(6): error: typed name is not allowed -- type specification ignored
real s2, a
a = 1.
end subroutine s2

function f()
integer :: f
f = 1
end function f

program p
interface
subroutine q(a)
! expect(12): error: typed name is not allowed -- type specification ignored
integer :: q
real :: a
end subroutine q
end interface
call t
contains
subroutine t
! expect(21): error: typed name is not allowed -- type specification ignored
character(len=2) :: t
end subroutine t
end program p
