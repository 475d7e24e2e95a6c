! A module whose default access is PRIVATE exports what its own PUBLIC
! statement names, a name it got by USE too.
module ma2
  implicit none
  integer, public, parameter :: simplex = 1
end module ma2
module mb2
  use ma2
  implicit none
  private
  public :: cub, simplex
contains
  real function cub (x)
    real, intent(in) :: x
    cub = x ** 3 + real (simplex)
  end function cub
end module mb2
program pb2
  use mb2
  implicit none
  real :: simplex(3)
  print *, cub (1.0)
end program pb2
