! Under IMPLICIT NONE, undeclared variables named like intrinsics (lines
! 6 to 8); SUM referenced as the intrinsic (line 15) needs no declaration.
program p
  implicit none
  real :: x(3)
  sum = 0.0
  index = 2
  count = 1
  x = 1.0
  print *, x, sum, index, count
end
subroutine total(x, y)
  implicit none
  real :: x(3), y
  y = sum(x)
end subroutine total
