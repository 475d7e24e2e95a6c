program lits
  implicit none
  character :: s
  character(len=2) :: t
  integer :: i, n
  i = 2
  s = 'abc'(i:i)
  n = len('abc'(2:3))
  t = "xyz"(2:)
  print *, 'xyz'(1:1), s, n, t
  t = 'abc'(0:1)
  t = 'abc'(3:4)
  t = 'abc'(2 1)
end program lits
