! status: 2
integer(kind=2) function f(x) result(r)
r = x
end function f
character*(*) function g(y)
! expect(1): error: invalid argument for the assignment
g = y
end function g
double precision recursive function h(n)
h = n
end function h
! expect(11): error: attribute specifier appears repeatedly
recursive recursive subroutine s
end subroutine s
! expect(11): error: expected a "("
function k
end function k
! expect(22): error: result-name must not be the same as entry-name
function e(x) result(e)
end function e
! expect(16): error: expected FUNCTION keyword
recursive real subroutine t
end
integer*4 function u()
u = 1
end function u
! expect(9): error: kind value does not specify a representation method
integer*3 function v()
v = 1
end function v
subroutine w
x = 1
! expect(10): error: prior use is inconsistent with specification as a dummy argument
entry w2(x)
end subroutine w
module hm
real hx
contains
subroutine hs
y = hx
! expect(10): error: invalid redeclaration of a host symbol "HX"
entry he(hx)
end subroutine hs
end module hm
