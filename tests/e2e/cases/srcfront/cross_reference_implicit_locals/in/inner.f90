subroutine s
  call a
  call b
contains
  subroutine a
    x = 1
  end subroutine a
  subroutine b
    x = 2
  end subroutine b
end subroutine s
program p
  call c
  call d
contains
  subroutine c
    k = 1
  end subroutine c
  subroutine d
    k = 2
  end subroutine d
end program p
