module mv
  real :: x
contains
  subroutine a
    x = 1
  end subroutine a
  subroutine b
    x = 2
  end subroutine b
end module mv
