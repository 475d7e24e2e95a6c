! An argument list that the reference reads only in part (its second
! argument the value of a defined operator) still gives 136 at the name
! TADD, with its place (line 9).
program p
  use vec
  implicit none
  type(t) :: x
  x%v = 1.0
  x = tadd(x, x + x)
  print *, x%v
end program p
