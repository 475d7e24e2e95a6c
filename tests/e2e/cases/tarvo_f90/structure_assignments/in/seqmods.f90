module seqpair
  implicit none
  type pair
    sequence
    real :: x, y
  end type pair
  type(pair) :: mp
end module seqpair
module seqpair2
  implicit none
  type pair
    sequence
    real :: x, y
  end type pair
  type(pair) :: mp2
end module seqpair2
module seqtwin
  implicit none
  type twin
    sequence
    real :: x, y
  end type twin
  type(twin) :: mt
end module seqtwin
module seqrelay
  use seqpair, only: twin => pair
  implicit none
  type(twin) :: rp
end module seqrelay
module plainab
  implicit none
  type a
    real :: x, y
  end type a
  type b
    real :: x, y
  end type b
  type(a) :: pa
  type(b) :: pb
end module plainab
module seqab
  implicit none
  type a
    sequence
    real :: x, y
  end type a
  type b
    sequence
    real :: x, y
  end type b
  type(a) :: sa
  type(b) :: sb
end module seqab
module seqassign
  use seqab
  implicit none
  interface assignment(=)
    module procedure a_from_b
  end interface
contains
  subroutine a_from_b(l, r)
    type(a), intent(out) :: l
    type(b), intent(in) :: r
    l%x = r%y
    l%y = r%x
  end subroutine a_from_b
end module seqassign
