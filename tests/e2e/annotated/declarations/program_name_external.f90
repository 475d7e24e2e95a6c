! status: 2
! The name of a main program is a global name: no external procedure of the
! file may take it. A local name may.
program p
call r
end program p

! expect(12): error: inconsistent use of previously specified external name "P"
subroutine p
end subroutine p

subroutine r
integer :: p
p = 1
print *, p
end subroutine r
