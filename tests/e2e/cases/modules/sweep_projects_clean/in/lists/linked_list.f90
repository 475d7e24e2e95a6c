module linked_list
  use kinds, only: dp
  implicit none
  private
  public :: node, list_t, list_init, list_push, list_pop, list_size, list_free, list_sum
  public :: operator(.concat.), assignment(=)

  type node
     real(dp) :: value
     type(node), pointer :: next
  end type node

  type list_t
     type(node), pointer :: head
     integer :: n
  end type list_t

  interface operator(.concat.)
     module procedure list_concat
  end interface

  interface assignment(=)
     module procedure list_from_array
  end interface

contains

  subroutine list_init(l)
    type(list_t), intent(out) :: l
    nullify(l%head)
    l%n = 0
  end subroutine list_init

  subroutine list_push(l, x)
    type(list_t), intent(inout) :: l
    real(dp), intent(in) :: x
    type(node), pointer :: p
    allocate(p)
    p%value = x
    p%next => l%head
    l%head => p
    l%n = l%n + 1
  end subroutine list_push

  function list_pop(l, ok) result(x)
    type(list_t), intent(inout) :: l
    logical, intent(out), optional :: ok
    real(dp) :: x
    type(node), pointer :: p
    if (.not. associated(l%head)) then
       x = 0.0_dp
       if (present(ok)) ok = .false.
       return
    end if
    p => l%head
    x = p%value
    l%head => p%next
    deallocate(p)
    l%n = l%n - 1
    if (present(ok)) ok = .true.
  end function list_pop

  integer function list_size(l)
    type(list_t), intent(in) :: l
    list_size = l%n
  end function list_size

  subroutine list_free(l)
    type(list_t), intent(inout) :: l
    real(dp) :: dummy
    do while (associated(l%head))
       dummy = list_pop(l)
    end do
  end subroutine list_free

  function list_sum(l) result(s)
    type(list_t), intent(in) :: l
    real(dp) :: s
    type(node), pointer :: p
    s = 0.0_dp
    p => l%head
    do while (associated(p))
       s = s + p%value
       p => p%next
    end do
  end function list_sum

  function list_concat(a, b) result(c)
    type(list_t), intent(in) :: a, b
    type(list_t) :: c
    type(node), pointer :: p
    real(dp), allocatable :: tmp(:)
    integer :: i, k
    call list_init(c)
    allocate(tmp(a%n + b%n))
    k = 0
    p => a%head
    do while (associated(p))
       k = k + 1
       tmp(k) = p%value
       p => p%next
    end do
    p => b%head
    do while (associated(p))
       k = k + 1
       tmp(k) = p%value
       p => p%next
    end do
    do i = k, 1, -1
       call list_push(c, tmp(i))
    end do
    deallocate(tmp)
  end function list_concat

  subroutine list_from_array(l, a)
    type(list_t), intent(out) :: l
    real(dp), dimension(:), intent(in) :: a
    integer :: i
    call list_init(l)
    do i = size(a), 1, -1
       call list_push(l, a(i))
    end do
  end subroutine list_from_array
end module linked_list
