subroutine only_var
  use m, only: v, show
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w%i = v%i
  v%i = w%i + 1
  call show(v)
end subroutine only_var
subroutine only_var_seq_local
  use m, only: v
  implicit none
  type node
    sequence
    integer :: i
  end type node
  type(node) :: w
  w%i = v%i
end subroutine only_var_seq_local
subroutine only_var_same_seq
  use mseq, only: v
  implicit none
  type node
    sequence
    integer :: i
  end type node
  type(node) :: w
  w = v
  v = w
end subroutine only_var_same_seq
subroutine only_renamed
  use m, only: t2 => node, v
  implicit none
  type node
    integer :: i
  end type node
  type(t2) :: a
  type(node) :: w
  a = v
  w%i = a%i
end subroutine only_renamed
subroutine whole_renamed
  use m, t2 => node
  implicit none
  type node
    sequence
    integer :: i
  end type node
  type(t2) :: a
  type(node) :: w
  a = mk()
  v = a
  w%i = v%i
  call show(a)
end subroutine whole_renamed
subroutine only_result
  use m, only: mk, v
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  v = mk()
  w%i = v%i
end subroutine only_result
subroutine only_component
  use deep, only: r
  implicit none
  type station
    sequence
    integer :: id
  end type station
  type(station) :: s
  s = r%at
  r%at = s
end subroutine only_component
subroutine only_component_deeper
  use deep, only: lg
  implicit none
  type station
    sequence
    integer :: id
  end type station
  type(station) :: s
  s = lg%last%at
  lg%last%at%id = s%id
end subroutine only_component_deeper
subroutine only_component_plain
  use deep, only: lg
  implicit none
  type station
    integer :: id
  end type station
  type reading
    real :: val
  end type reading
  type(station) :: s
  type(reading) :: q
  s%id = lg%last%at%id
  q%val = lg%last%val
end subroutine only_component_plain
subroutine relayed_only
  use relay, only: v
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w%i = v%i
end subroutine relayed_only
subroutine relayed_private
  use relay_private
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w%i = v%i
end subroutine relayed_private
subroutine private_type_whole
  use private_type
  implicit none
  type node
    sequence
    integer :: i
  end type node
  type(node) :: w
  w%i = v%i
end subroutine private_type_whole
subroutine without_local
  use m, only: v
  implicit none
  integer :: k
  v%i = 2
  k = v%i
end subroutine without_local
subroutine whole_with_local_renamed
  use m, t2 => node
  implicit none
  type(t2) :: a
  a%i = v%i
end subroutine whole_with_local_renamed
subroutine named_after_var
  use m, only: v
  use m, only: node
  implicit none
  type(node) :: x
  x = v
end subroutine named_after_var
subroutine whole_after_only
  use mseq, only: v
  use mseq
  implicit none
  type(node) :: x
  x = v
end subroutine whole_after_only
subroutine own_type_handed_on
  use keeps_own
  implicit none
  own%j = v%i
  own = node(2)
end subroutine own_type_handed_on
subroutine private_result
  use m, only: v
  use relay_function
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  v = copy_of(v)
  w%i = v%i
end subroutine private_result
subroutine gauge_user
  use deep, only: reading
  implicit none
  type station
    sequence
    integer :: id
  end type station
  type(reading) :: q
  type(station) :: s
  q%at = s
  s = q%at
end subroutine gauge_user
