module m
  implicit none
  type node
    integer :: i
  end type node
  type(node) :: v
contains
  function mk() result(r)
    type(node) :: r
    r%i = 1
  end function mk
  subroutine show(x)
    type(node), intent(in) :: x
    print *, x%i
  end subroutine show
end module m
module mseq
  implicit none
  type node
    sequence
    integer :: i
  end type node
  type(node) :: v
end module mseq
module deep
  implicit none
  type station
    sequence
    integer :: id
  end type station
  type reading
    sequence
    type(station) :: at
    real :: val
  end type reading
  type log
    sequence
    type(reading) :: last
  end type log
  type(reading) :: r
  type(log) :: lg
end module deep
module relay
  use m
end module relay
module relay_private
  use m
  implicit none
  private
  public :: v
end module relay_private
module private_type
  implicit none
  type, private :: node
    integer :: i
  end type node
  type(node), public :: v
end module private_type
module keeps_own
  use m, only: v
  implicit none
  type node
    integer :: j
  end type node
  type(node) :: own
end module keeps_own
module relay_function
  use m
  implicit none
  private
  public :: copy_of
contains
  function copy_of(x) result(y)
    type(node), intent(in) :: x
    type(node) :: y
    y = x
  end function copy_of
end module relay_function
