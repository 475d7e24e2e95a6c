! Character codes are unsigned: ICHAR of a character above 127 keeps its value.
program character_codes
  implicit none
  integer, parameter :: k = ichar(achar(200))
  integer, parameter :: m = iachar(char(255))
  integer, parameter :: one(k - 199) = (/ 1 /)
  integer, parameter :: two(m - 253) = (/ 1, 2 /)
  print *, one, two
end program character_codes
