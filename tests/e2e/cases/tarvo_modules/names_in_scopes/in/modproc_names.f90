! A module procedure named like an entity of a module that the module uses
! leaves out by ONLY: the module's own procedure, called before and after
! its definition.
module mb
  use um, only: tm, up
  implicit none
contains
  subroutine first
    type(tm) :: y
    y%i = 1
    call v(y)
    call up(y)
  end subroutine first
  subroutine v(x)
    type(tm), intent(inout) :: x
    x%i = 2
  end subroutine v
  subroutine last
    type(tm) :: y
    call v(y)
    print *, y%i
  end subroutine last
end module mb
