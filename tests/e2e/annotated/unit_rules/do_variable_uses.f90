! What does not give the variable of an active DO loop a value: an
! INTENT(IN) dummy, a dummy of unstated intent, a procedure without an
! explicit interface, a value in parentheses, specifiers that receive into
! other variables, and the same definitions once the loop has ended.
program loops
  integer :: i, j, n
  external legacy
  do i = 1, 5
    call show(i)
    call pass(i)
    call legacy(i)
    call pass((i))
    n = twice(i)
    read (5, *, iostat=j) n
    inquire (10, recl=j)
    call set(j)
    write (6, *) i, j, n
  end do
  read (5, *, iostat=i) j
  call set(i)
contains
  subroutine show(k)
    integer, intent(in) :: k
    print *, k
  end subroutine show
  subroutine pass(k)
    integer :: k
    print *, k
  end subroutine pass
  subroutine set(k)
    integer, intent(out) :: k
    k = 1
  end subroutine set
  integer function twice(k)
    integer, intent(in) :: k
    twice = 2 * k
  end function twice
end program loops
