! An example for the demo WITH A DELIBERATE ERROR: the loop never adds to
! TOTAL, so the average is printed from a variable that is never set.
! tarvo -u -w reports it (message 126, "Variable referenced but never set").
program average
  implicit none
  integer :: i, n
  real :: total
  real :: values(4)
  n = 4
  do i = 1, n
    values(i) = real(i)
  end do
  print *, 'average', total / n
end program average
