! status: 2
! A main program cannot take the name of an external procedure defined
! before it either.
subroutine early
end subroutine early

! expect(9): error: inconsistent use of previously specified external name "EARLY"
program early
end program early
