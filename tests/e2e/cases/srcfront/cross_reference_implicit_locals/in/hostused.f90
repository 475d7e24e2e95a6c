program p
  x = 0
  call a
contains
  subroutine a
    x = 1
    y = x
  end subroutine a
end program p
