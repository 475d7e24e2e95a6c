subroutine unread (x)
  implicit none
  real, intent(inout) :: x(3)
  logical :: m(3), k(3)
  m = x > 1.0
  k = x > 2.0
  where (k) x = 0.0
end subroutine unread
