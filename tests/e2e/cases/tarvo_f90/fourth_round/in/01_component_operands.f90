! Structure components as operands after a literal, after .NOT., inside
! parentheses, in a subscript and in a DO bound.
program component_operands
  type t
    integer :: i
    logical :: l
  end type
  type(t) :: w
  real :: a(5)
  integer :: k
  w%i = 3; w%l = .true.; a = 0
  if (0 < w%i) print *, 'a'
  if (.not. w%l) print *, 'b'
  if ((w%i > 1)) print *, 'c'
  a(1 + w%i) = 2.0
  do k = 1, 2 * w%i
  end do
  print *, a, k
end
