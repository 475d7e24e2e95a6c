! A name that neither a procedure nor an ENTRY of the module defines
! stays without a type.
module em2
  implicit none
contains
  real function fuse (x)
    real, intent(in) :: x
    fuse = fnone (2.0) + x
  end function fuse
  real function fmain (y)
    real, intent(in) :: y
    real :: fent
    fmain = y
    return
  entry fent (y)
    fent = 2.0 * y
  end function fmain
end module em2
