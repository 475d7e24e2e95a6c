module ma
contains
  subroutine a
    call ext(k)
  end subroutine a
  subroutine b
    call ext(k)
  end subroutine b
end module ma
