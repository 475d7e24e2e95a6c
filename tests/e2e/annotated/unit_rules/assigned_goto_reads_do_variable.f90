! An assigned GO TO reads its variable: naming the variable of an active DO
! loop there draws no warning, while ASSIGN, which changes it, does.
program jumps
  integer :: i
  do i = 1, 2
! expect(18): warning: DO variable modified within DO loop
! expect(5): warning: obsolescent statement
    assign 10 to i
! expect(5): warning: obsolescent statement
    go to i
10  continue
  end do
end program jumps
