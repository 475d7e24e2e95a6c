subroutine intents(x, y, z, w, v)
  integer, intent(in out) :: x
  integer, intent(inout) :: y
  integer, intent(out) :: z
  integer, intent(in) :: w
  integer, intent(inx) :: v
  x = x + 1
  y = y + w
  z = 0
end subroutine intents
subroutine stated(a, b)
  integer :: a, b
  intent(in out) a
  intent(in) b
  a = a + 1
  b = a
end subroutine stated
