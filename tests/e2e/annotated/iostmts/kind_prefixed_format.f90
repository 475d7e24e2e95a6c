! A kind-prefixed character constant as the format is a format expression,
! not a label.
program kind_prefixed_format
  implicit none
  integer :: i = 3
  print 1_'(I4)', i
  write (*, 1_'(I4)') i
  write (*, fmt=1_"(I4)") i
  read (*, 1_'(I4)') i
  read 1_'(I4)', i
  print 10, i
10 format (I4)
end program kind_prefixed_format
