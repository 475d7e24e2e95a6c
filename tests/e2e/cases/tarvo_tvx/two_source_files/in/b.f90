subroutine sb(y)
  real :: y
  call sa(y)
  y = 2.0
end subroutine sb
