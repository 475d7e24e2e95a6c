! The public function of M19.
program p
  use m19
  implicit none
  print *, outer(1.0)
end program p
