! status: 2
! expect(10): error: entries of the function "F" are not equivalenceable
function f(k)
integer k
character(len=4) f
real g
! expect(7): warning: result variable "G" never referenced
entry g(k)
f = 'a'
end function f

subroutine t(x, l, k)
real x
logical l
integer k
! expect(1): warning: obsolescent statement
! expect(5): error: expression must be of type integer, or real
if (l) 10, 20, 30
10 continue
20 continue
30 continue
! expect(17): error: expression must be of type integer
go to (10, 20), x
! expect(14): error: expression must have integer, character, or logical type
select case (x)
end select
! expect(1): warning: obsolescent statement
assign 10 to k
! expect(1): warning: obsolescent statement
go to k
end subroutine t
