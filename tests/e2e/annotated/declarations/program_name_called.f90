! status: 2
! A reference cannot make the name of the main program a function's.
program p
call s
end program p

subroutine s
! expect(5): error: inconsistent use of previously specified external name "P"
y = p(1.)
print *, y
end subroutine s
