module nest_a
  implicit none
  type in
    sequence
    integer :: k
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_a
module nest_same
  implicit none
  type in
    sequence
    integer :: k
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_same
module nest_name
  implicit none
  type in
    sequence
    integer :: j
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_name
module nest_type
  implicit none
  type in
    sequence
    real :: k
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_type
module nest_kind
  implicit none
  type in
    sequence
    integer :: k
    real(kind=8) :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_kind
module nest_bounds
  implicit none
  type in
    sequence
    integer :: k
    real :: w(0:1)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_bounds
module nest_rank
  implicit none
  type in
    sequence
    integer :: k
    real :: w(2,1)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_rank
module nest_pointer
  implicit none
  type in
    sequence
    integer, pointer :: k
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_pointer
module nest_order
  implicit none
  type in
    sequence
    real :: w(2)
    integer :: k
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type deep
    sequence
    type(t) :: d
  end type deep
end module nest_order
module nest_relay
  use nest_a, only: tr => t, dr => deep
  implicit none
end module nest_relay
module nest_assign
  use nest_a
  implicit none
  interface assignment(=)
    module procedure t_from_deep
  end interface
contains
  subroutine t_from_deep(l, r)
    type(t), intent(out) :: l
    type(deep), intent(in) :: r
    l = r%d
  end subroutine t_from_deep
end module nest_assign
