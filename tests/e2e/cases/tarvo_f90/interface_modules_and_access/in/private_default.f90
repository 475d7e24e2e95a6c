! A module whose default access is PRIVATE keeps the names it got by USE
! to itself, even those their own module marked PUBLIC (by attribute or
! by statement): the program declares its own SIMPLEX and CORNER.
module ma
  implicit none
  integer, public, parameter :: simplex = 1
  integer, parameter :: corner = 2
  public :: corner
end module ma
module mb
  use ma
  implicit none
  private
  public :: cub
contains
  real function cub (x)
    real, intent(in) :: x
    cub = x ** 3 + real (simplex + corner)
  end function cub
end module mb
program pb
  use mb
  implicit none
  real :: simplex(3)
  real :: corner
  simplex = (/ 1.0, 2.0, 3.0 /)
  corner = cub (simplex(2))
  print *, simplex, corner
end program pb
