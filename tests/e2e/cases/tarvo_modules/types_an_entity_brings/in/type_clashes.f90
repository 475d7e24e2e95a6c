subroutine whole_and_local
  use m
  implicit none
  type node
    integer :: i
  end type node
end subroutine whole_and_local
subroutine listed_and_local
  use m, only: node, v
  implicit none
  type node
    integer :: i
  end type node
end subroutine listed_and_local
subroutine relayed_whole
  use relay
  implicit none
  type node
    integer :: i
  end type node
end subroutine relayed_whole
subroutine other_type
  use m, only: v
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w = v
end subroutine other_type
subroutine seq_against_plain
  use mseq, only: v
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  v = w
end subroutine seq_against_plain
subroutine renamed_against_local
  use m, only: t2 => node, v
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  type(t2) :: a
  w = a
end subroutine renamed_against_local
subroutine whole_renamed_against_local
  use m, t2 => node
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w = mk()
end subroutine whole_renamed_against_local
subroutine component_mismatch
  use deep, only: r
  implicit none
  type station
    sequence
    integer :: code
  end type station
  type(station) :: s
  s = r%at
end subroutine component_mismatch
subroutine deeper_mismatch
  use deep, only: lg
  implicit none
  type station
    integer :: id
  end type station
  type(station) :: s
  lg%last%at = s
end subroutine deeper_mismatch
subroutine renamed_old_name
  use m, t2 => node
  implicit none
  type(node) :: x
  x%i = 1
end subroutine renamed_old_name
subroutine unlisted_name
  use m, only: v
  implicit none
  type(node) :: x
  x%i = v%i
end subroutine unlisted_name
subroutine private_name
  use private_type
  implicit none
  type(node) :: x
  x%i = v%i
end subroutine private_name
subroutine own_type_against_var
  use keeps_own
  implicit none
  own = v
end subroutine own_type_against_var
subroutine handed_on_name
  use keeps_own, only: v
  implicit none
  type(node) :: x
  x%j = 1
end subroutine handed_on_name
subroutine private_result_to_local
  use m, only: v
  use relay_function
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w = copy_of(v)
end subroutine private_result_to_local
subroutine host_own
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: w
  w%i = 1
  call inner
contains
  subroutine inner
    use m, only: v
    w%i = v%i
    w = v
  end subroutine inner
end subroutine host_own
subroutine gauge_mismatch
  use deep, only: reading
  implicit none
  type station
    sequence
    real :: id
  end type station
  type(reading) :: q
  type(station) :: s
  q%at = s
end subroutine gauge_mismatch
