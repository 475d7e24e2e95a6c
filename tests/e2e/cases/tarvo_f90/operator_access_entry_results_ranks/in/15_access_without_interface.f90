module n1
  implicit none
  private
  public :: operator(.nope.), assignment(=), operator(+)
  real :: x
end module n1
program p
  use n1
  implicit none
  real :: y
  y = 1.0
  print *, y
end program p
