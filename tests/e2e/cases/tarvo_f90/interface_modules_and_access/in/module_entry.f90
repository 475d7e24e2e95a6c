! An ENTRY of a module procedure read after the procedure that
! references it.
module em
  implicit none
contains
  real function fuse (x)
    real, intent(in) :: x
    fuse = fent (2.0) + x
  end function fuse
  real function fmain (y)
    real, intent(in) :: y
    real :: fent
    fmain = y
    return
  entry fent (y)
    fent = 2.0 * y
  end function fmain
end module em
