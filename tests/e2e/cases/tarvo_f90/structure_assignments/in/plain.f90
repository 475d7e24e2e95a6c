subroutine plain
  implicit none
  type point
    real :: x, y
  end type point
  type tag
    integer :: k
  end type tag
  type seg
    type(point) :: a, b
  end type seg
  type(point) :: p, q, pa(4)
  type(tag) :: t
  type(seg) :: s
  real :: x
  integer :: i
  logical :: l
  character(len=8) :: c
  p = t
  p = 3
  x = p
  l = p
  c = p
  p = 'abcdefgh'
  i = t
  pa = t
  pa(2) = t
  s%a = t
  x = s
  t = tag(p)
  l = 1.0
  p = q
  pa = p
  pa(1:2) = pa(3:4)
  s%b = pa(1)
  s = seg(p, point(1.0, 2.0))
  p = point(x, 2.0)
  t = tag(i)
  x = p%x + s%a%y
  print *, p, q, pa, t, s, x, i, l, c
end subroutine plain
