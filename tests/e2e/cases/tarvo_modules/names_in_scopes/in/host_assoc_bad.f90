! The host's named constant cannot be set, nor its derived type take a
! value of another type, in an internal procedure.
program hpb
  implicit none
  integer, parameter :: m = 2
  type point
    real :: x, y
  end type point
  type(point) :: origin
  origin = point(0.0, 0.0)
  call shift
  print *, origin
contains
  subroutine shift
    m = 3
    origin = 1.0
  end subroutine shift
end program hpb
