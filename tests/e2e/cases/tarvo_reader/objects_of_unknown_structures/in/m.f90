module m
  type s
    real, pointer :: a(:)
    real, pointer :: b
  end type
  type t
    real, pointer :: a(:)
    real, pointer :: p
    integer :: i
    type(s) :: s
    type(s), pointer :: w(:)
  end type
  type(t) :: v
  type(t), allocatable :: w(:)
end module m
