! An interface-body function that its module keeps PRIVATE is not the
! using unit's: under IMPLICIT NONE it has no type there.
module fp
  private :: wtime
  interface
    function wtime ()
      double precision :: wtime
    end function wtime
  end interface
end module fp
subroutine user
  use fp
  implicit none
  double precision :: w
  w = wtime ()
  print *, w
end subroutine user
