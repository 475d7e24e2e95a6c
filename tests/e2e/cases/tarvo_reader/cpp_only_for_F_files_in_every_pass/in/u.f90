subroutine u
  use m
  y = 2.0
end subroutine u
