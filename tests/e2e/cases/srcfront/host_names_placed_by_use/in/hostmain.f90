program p
  x = 0.0
  n = 10
  call a
  print *, x
contains
  subroutine a
    g(z) = z * x
    x = 1.0
    print *, n
    y = 2.0
    print *, y, g(2.0)
  end subroutine a
end program p
