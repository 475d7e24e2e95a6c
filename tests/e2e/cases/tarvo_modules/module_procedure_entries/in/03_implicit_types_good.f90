! The entries of M18 with their implicit types (IAND takes no REAL).
program p
  use m18
  implicit none
  print *, peek_first(2.0), peek(1.0), iand(ipeek(2.0), 3)
end program p
