module m
  implicit none
  integer :: v = 1, w = 2
end module m
subroutine a1
  use m
  use m, vv => v
  implicit none
  integer :: v
  v = vv + w
  print *, v
end subroutine a1
subroutine a2
  use m, only: v
  use m, vv => v
  implicit none
  v = vv + w
  print *, v
end subroutine a2
subroutine a3
  use m, only: vv => v
  use m
  implicit none
  real :: v
  v = vv + w
  print *, v
end subroutine a3
subroutine a4
  use m, vv => v
  use m
  implicit none
  v = vv
end subroutine a4
