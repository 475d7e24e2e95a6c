! The functions of a module's interface block are the module's: a unit
! that USEs it under IMPLICIT NONE has their types.
module fm
  interface
    function wtime ()
      double precision :: wtime
    end function wtime
    logical function valid (i)
      integer, intent(in) :: i
    end function valid
  end interface
end module fm
subroutine user
  use fm
  implicit none
  double precision :: w
  w = wtime ()
  if (valid (1)) print *, w
end subroutine user
