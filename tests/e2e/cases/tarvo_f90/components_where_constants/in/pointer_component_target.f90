! Targets reached through a pointer component: a subobject of the
! pointer's target, scalar, whole array or element, also deeper in the
! chain and through an INTENT(IN) dummy.
module lists
  implicit none
  type node
    integer :: val
    integer :: arr(4)
  end type node
  type list
    type(node), pointer :: head
  end type list
  type deep
    type(list) :: l
  end type deep
contains
  subroutine first (l, d, ip, ap)
    type(list), intent(in) :: l
    type(deep), intent(in) :: d
    integer, pointer :: ip, ap(:)
    ip => l%head%val
    ip => d%l%head%val
    ap => l%head%arr
    ip => l%head%arr(2)
  end subroutine first
end module lists
