! The private entry PEEK_TWICE and the private function SCALED are not
! visible: 136 at each (line 6).
program p
  use m16
  implicit none
  print *, peek_twice(2.0), scaled(1.0)
end program p
