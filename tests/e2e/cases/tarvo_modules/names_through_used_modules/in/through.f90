module c1
  implicit none
  integer :: a = 1, b = 2, c = 3, d = 4
end module c1
module c2
  use c1, bb => b
  implicit none
  private :: c
end module c2
module c3
  use c2
  implicit none
  private
  public :: a, e
  integer :: e = 5
end module c3
program p
  use c3
  implicit none
  print *, a, e
  print *, b
  print *, bb
  print *, c
  print *, d
end program p
subroutine p2
  use c2
  implicit none
  print *, a, bb, d
  print *, b
  call inner
contains
  subroutine inner
    print *, a + d
    print *, c
  end subroutine inner
end subroutine p2
subroutine p3
  use c1, only: aa => a
  use c1
  implicit none
  real :: a
  a = aa + b
  print *, a
end subroutine p3
