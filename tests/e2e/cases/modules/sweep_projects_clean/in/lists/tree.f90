module bst
  use kinds, only: ik
  implicit none
  private
  public :: tree_node, insert, count_nodes, depth, inorder

  type tree_node
     integer(ik) :: key
     type(tree_node), pointer :: left, right
  end type tree_node

contains

  recursive subroutine insert(root, key)
    type(tree_node), pointer :: root
    integer(ik), intent(in) :: key
    if (.not. associated(root)) then
       allocate(root)
       root%key = key
       nullify(root%left, root%right)
    else if (key < root%key) then
       call insert(root%left, key)
    else
       call insert(root%right, key)
    end if
  end subroutine insert

  recursive function count_nodes(root) result(n)
    type(tree_node), pointer :: root
    integer :: n
    if (.not. associated(root)) then
       n = 0
    else
       n = 1 + count_nodes(root%left) + count_nodes(root%right)
    end if
  end function count_nodes

  recursive function depth(root) result(d)
    type(tree_node), pointer :: root
    integer :: d
    if (.not. associated(root)) then
       d = 0
    else
       d = 1 + max(depth(root%left), depth(root%right))
    end if
  end function depth

  recursive subroutine inorder(root, keys, k)
    type(tree_node), pointer :: root
    integer(ik), intent(inout) :: keys(:)
    integer, intent(inout) :: k
    if (associated(root)) then
       call inorder(root%left, keys, k)
       k = k + 1
       keys(k) = root%key
       call inorder(root%right, keys, k)
    end if
  end subroutine inorder
end module bst
