! As 02_argument_bad.f90 through the public specific.
program p
  use vec
  implicit none
  type(t) :: x
  x%v = 1.0
  x = tadds(x + x, 1.0)
  print *, x%v
end program p
