! A module procedure's IMPLICIT TYPE(t) replaces its module's IMPLICIT
! NONE for the letter V.
module im
  implicit none
  type t
    integer :: i
  end type t
contains
  subroutine setv (n)
    implicit type(t) (v)
    integer, intent(out) :: n
    v%i = 42
    n = v%i
  end subroutine setv
end module im
