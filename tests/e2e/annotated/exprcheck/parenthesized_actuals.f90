! status: 2
! A variable in parentheses is an expression: it cannot be associated with
! a dummy argument that is given a value.
program p
integer :: n
n = 1
! expect(11): error: expected a variable
call out((n))
! expect(13): error: expected a variable
call inout((n))
call in((n))
call out(n)
call inout(n)
contains
subroutine out(a)
integer, intent(out) :: a
a = 1
end subroutine out
subroutine inout(a)
integer, intent(inout) :: a
a = a + 1
end subroutine inout
subroutine in(a)
integer, intent(in) :: a
print *, a
end subroutine in
end program p
