program list_demo
  use kinds
  use linked_list
  use bst, only: tree_node, insert, count_nodes, tree_depth => depth, inorder
  implicit none
  type(list_t) :: a, b, c
  type(tree_node), pointer :: root
  integer(ik) :: keys(10), sorted(10)
  integer :: i, k
  real(dp) :: x
  logical :: ok

  a = (/ 1.0_dp, 2.0_dp, 3.0_dp /)
  call list_init(b)
  call list_push(b, pi)
  c = a .concat. b
  print '(a,i3,a,f10.5)', 'size ', list_size(c), ' sum ', list_sum(c)
  x = list_pop(c, ok)
  if (ok) print *, 'popped', x
  call list_free(a); call list_free(b); call list_free(c)

  nullify(root)
  keys = (/ 5, 3, 8, 1, 4, 7, 9, 2, 6, 10 /)
  do i = 1, size(keys)
     call insert(root, keys(i))
  end do
  k = 0
  call inorder(root, sorted, k)
  print *, count_nodes(root), tree_depth(root)
  print *, sorted(1:k)
end program list_demo
