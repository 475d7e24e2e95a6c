! Structure constructors and components in parentheses, after a unary
! operator: values like any other.
subroutine pair (o, st, y)
  implicit none
  type one
    integer :: i
  end type one
  type sw
    real :: x
    logical :: on
  end type sw
  type(one), intent(out) :: o(3)
  type(sw), intent(in) :: st
  real, intent(out) :: y
  o(1:2) = (/ one(1), (one(2)) /)
  o = (/ (one(1)), one(2), ((one(3))) /)
  o(1) = (one(4))
  y = (st%x)
  y = -st%x
  if (.not. st%on) y = 0.0
  if (1.0 + st%x > 0.0) y = 1.0
end subroutine pair
