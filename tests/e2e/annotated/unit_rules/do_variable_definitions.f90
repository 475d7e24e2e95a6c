! Every statement that gives the variable of an active DO loop a value
! warns: an I/O specifier that receives a value, STAT= of ALLOCATE and
! DEALLOCATE, and an actual argument whose dummy is INTENT(OUT) or
! INTENT(INOUT) in an explicit interface.
program loops
  integer :: i, j, n
  character(10) :: line
  integer, allocatable :: a(:)
  do i = 1, 5
! expect(24): warning: DO variable modified within DO loop
    read (5, *, iostat=i) j
! expect(40): warning: DO variable modified within DO loop
    read (5, '(a)', advance='no', size=i) line
! expect(25): warning: DO variable modified within DO loop
    write (6, *, iostat=i) j
! expect(36): warning: DO variable modified within DO loop
    open (10, file='x.dat', iostat=i)
! expect(23): warning: DO variable modified within DO loop
    close (10, iostat=i)
! expect(27): warning: DO variable modified within DO loop
    backspace (10, iostat=i)
! expect(25): warning: DO variable modified within DO loop
    endfile (10, iostat=i)
! expect(24): warning: DO variable modified within DO loop
    rewind (10, iostat=i)
  end do
  do i = 1, 5
! expect(23): warning: DO variable modified within DO loop
    inquire (iolength=i) j
! expect(25): warning: DO variable modified within DO loop
    inquire (10, iostat=i)
! expect(23): warning: DO variable modified within DO loop
    inquire (10, recl=i)
! expect(26): warning: DO variable modified within DO loop
    inquire (10, nextrec=i)
! expect(35): warning: DO variable modified within DO loop
    inquire (file='x.dat', number=i)
  end do
  do i = 1, 5
! expect(26): warning: DO variable modified within DO loop
    allocate (a(3), stat=i)
! expect(25): warning: DO variable modified within DO loop
    deallocate (a, stat=i)
  end do
  do i = 1, 5
    do j = 1, 5
! expect(16): warning: DO variable modified within DO loop
      call set(i)
! expect(17): warning: DO variable modified within DO loop
      call bump(j)
! expect(16): warning: DO variable modified within DO loop
      n = next(i)
    end do
  end do
contains
  subroutine set(k)
    integer, intent(out) :: k
    k = 1
  end subroutine set
  subroutine bump(k)
    integer, intent(inout) :: k
    k = k + 1
  end subroutine bump
  integer function next(k)
    integer, intent(inout) :: k
    k = k + 1
    next = k
  end function next
end program loops
