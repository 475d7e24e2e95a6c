! The control variable of a DO loop is active from the DO statement to the
! end of the loop: an assignment to it or a READ into it draws warning 3, an
! input implied DO over it 476. After the loop it is an ordinary variable.
subroutine loops(a, n)
  real :: a(5)
  integer :: i, k, n
  do i = 1, 5
! expect(5): warning: DO variable modified within DO loop
    i = 3
! expect(13): warning: DO variable modified within DO loop
    read *, i
! expect(20): error: variable is same as the DO variable of an enclosing DO loop
    read *, (a(i), i = 1, 5)
    do k = 1, 2
! expect(7): warning: DO variable modified within DO loop
      k = 1
! expect(7): warning: DO variable modified within DO loop
      i = k
    end do
    k = i
    n = i
  end do
  i = 2
  read *, i
  read *, (a(i), i = 1, 5)
  do 10 i = 1, 3
! expect(5): warning: DO variable modified within DO loop
    i = 4
10 continue
  i = 5
  do j = 1, 3
! expect(5): warning: DO variable modified within DO loop
    j = 2
  end do
  j = 1
  do while (n > 0)
    n = n - 1
  end do
end subroutine loops

subroutine outer(m)
  integer :: m
  do m = 1, 3
! expect(13): warning: DO variable modified within DO loop
    read *, m
  end do
end subroutine outer
