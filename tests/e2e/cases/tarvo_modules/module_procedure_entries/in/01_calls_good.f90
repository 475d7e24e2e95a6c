! The public entries, one of them INTEGER (IAND takes no REAL).
program p
  use m16
  implicit none
  print *, peek_first(2.0), peek(1.0), halved(4.0)
  print *, iand(peek_count(7.0), 3)
end program p
