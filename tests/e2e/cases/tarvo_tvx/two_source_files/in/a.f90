subroutine sa(x)
  real :: x
  x = 1.0
end subroutine sa
