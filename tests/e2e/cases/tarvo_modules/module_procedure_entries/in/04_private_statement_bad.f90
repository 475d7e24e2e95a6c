! INNER is private: 136 at it (line 5).
program p
  use m19
  implicit none
  print *, outer(1.0), inner(2.0)
end program p
