module mn
contains
  subroutine a
    x = 1
    call i
  contains
    subroutine i
      x = 2
      z = 1
    end subroutine i
  end subroutine a
  subroutine b
    x = 3
    z = 2
  end subroutine b
end module mn
