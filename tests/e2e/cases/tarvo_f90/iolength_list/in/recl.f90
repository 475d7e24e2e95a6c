! INQUIRE (IOLENGTH=) does not evaluate its output list: the items are
! neither read nor set. A name read elsewhere before any value is given to
! it is still reported.
program p
  implicit none
  integer :: rl, rl2, rl3, rl4, i, n
  real :: probe
  real :: buf(10), row(4)
  real :: unset, shown
  n = 4
  inquire (iolength=rl) probe
  inquire (iolength=rl2) buf, row(1:n)
  inquire (iolength=rl3) (row(i), i = 1, n)
  inquire (iolength=rl4) shown
  open (10, file='recl.dat', access='direct', recl=rl)
  print *, rl2, rl3, rl4
  print *, unset
  print *, shown
end program p
