module seqm
  implicit none
  type rec
    sequence
    integer :: id
    real :: w
  end type rec
  type(rec) :: shared
end module seqm
subroutine same_seq
  use seqm, only: mrec => rec, shared
  implicit none
  type rec
    sequence
    integer :: id
    real :: w
  end type rec
  interface
    function make(i)
      type rec
        sequence
        integer :: id
        real :: w
      end type rec
      integer, intent(in) :: i
      type(rec) :: make
    end function make
  end interface
  type(rec) :: r
  r = shared
  shared = r
  r = make(1)
end subroutine same_seq
subroutine other_seq
  implicit none
  type a
    sequence
    integer :: id
    real :: w
  end type a
  type b
    sequence
    integer :: id
    integer :: w
  end type b
  type c
    integer :: id
    real :: w
  end type c
  type d
    integer :: id
    real :: w
  end type d
  type(a) :: x
  type(b) :: y
  type(c) :: u
  type(d) :: v
  x = y
  u = v
end subroutine other_seq
