! status: 2
! A host variable given a value by assignment stays a variable, declared
! or typed implicitly: a reference to it with parentheses in a contained
! procedure is the error.
program p
integer :: foo
foo = 1
baz = 2.
call s
contains
subroutine s
integer :: i
! expect(5): error: subscript used on non-array
i = foo()
! expect(5): error: subscript used on non-array
i = baz()
i = foo
end subroutine s
end program p

! An external function declared with a type in the host is still called,
! and so is one the host only names.
subroutine q
integer :: ext
call t
contains
subroutine t
integer :: i
i = ext()
i = other()
end subroutine t
end subroutine q
