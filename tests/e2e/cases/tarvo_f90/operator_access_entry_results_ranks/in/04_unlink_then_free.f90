module lists
  implicit none
  type node
     integer :: val
     type(node), pointer :: next
  end type node
contains
  subroutine pop(head)
    type(node), pointer :: head
    type(node), pointer :: old
    old => head
    head => head%next
    deallocate (old)
  end subroutine pop
  subroutine cut(head)
    type(node), pointer :: head
    type(node), pointer :: p, q
    p => head%next
    q => p%next
    head%next => q
    deallocate (p)
  end subroutine cut
  subroutine waste()
    real, allocatable :: a(:)
    allocate (a(3))
    a = 1.0
    deallocate (a)
  end subroutine waste
  subroutine drop(head)
    type(node), pointer :: head
    type(node), pointer :: p
    p => head
    nullify (p)
  end subroutine drop
end module lists
