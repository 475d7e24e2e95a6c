! A substring whose start exceeds its end is empty whatever its bounds; one
! that is not empty must lie within the string.
program empty_substrings
  implicit none
  integer :: i
  character :: s = "abc"(:-1)
  character, parameter :: c(3) = (/ ('123'(i:1), i = 1, 3) /)
  character(len=2), parameter :: d = 'abc'(9:2) // 'xy'(5:4) // 'ab'
  integer, parameter :: none = len('abc'(4:3))
! expect(44): error: subscript out of range
  character(len=2), parameter :: e = 'abc'(0:1)
! expect(46): error: subscript out of range
  character(len=2), parameter :: f = 'abc'(3:4)
  print *, s, c, d, none, e, f
end program empty_substrings
! status: 2
