module ml
contains
  subroutine a
    x = 1
    call ext(1)
    y = f(2)
  end subroutine a
  subroutine b
    x = 2
    call ext(3)
    y = f(4)
  end subroutine b
end module ml
