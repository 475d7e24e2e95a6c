! A name brought by the ONLY list of a USE statement, or renamed by it,
! cannot be put in COMMON; a local name beside it can.
module m
  real :: v, v2
end module m

subroutine s
  use m, only: v
  real :: w
  common /b/ w
  common /c/ v
end subroutine s

subroutine r
  use m, vloc => v2
  real :: w
  common /b/ w
  common /c/ vloc
end subroutine r
