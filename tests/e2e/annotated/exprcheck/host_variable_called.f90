! status: 2
! A host variable given a value by assignment stays a variable: a reference
! to it with parentheses in a contained procedure is the error.
program p
integer :: foo, bar
foo = 1
bar = 2
call s
contains
subroutine s
integer :: i
! expect: error: subscript used on non-array
i = foo()
i = bar
end subroutine s
end program p

! An external function declared with a type in the host is still called.
subroutine q
integer :: ext
call t
contains
subroutine t
integer :: i
i = ext()
end subroutine t
end subroutine q
