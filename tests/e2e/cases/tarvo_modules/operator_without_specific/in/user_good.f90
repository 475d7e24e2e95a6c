program user_good
  use pts
  type(pt) :: p
  p%x = 1
  p = p + p
  call inner
  print *, p%x
contains
  subroutine inner
    use ptint
    p = p + 2
    p = p + p
  end subroutine
end program
