! IMPLICIT TYPE(t) (v) types only the letter V: W stays without a type
! under the module's IMPLICIT NONE.
module im2
  implicit none
  type t
    integer :: i
  end type t
contains
  subroutine setw (n)
    implicit type(t) (v)
    integer, intent(out) :: n
    v%i = 42
    w = v%i
    n = w
  end subroutine setw
end module im2
