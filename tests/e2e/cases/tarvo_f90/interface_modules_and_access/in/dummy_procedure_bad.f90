! A dummy argument that no interface body declares has no type under
! IMPLICIT NONE where it is read.
subroutine stub2 (n, f, g)
  implicit none
  integer, intent(in) :: n
  interface
    subroutine f (x)
      real, intent(inout) :: x
    end subroutine
  end interface
  print *, n, g
end subroutine stub2
