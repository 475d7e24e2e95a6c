! A character constant assigned to a longer variable keeps its own text and
! length; the assignment pads it. However long the variable, no padded copy
! of the constant is made: these compile quickly and in little memory.
subroutine fill_huge(c, a)
  character(len=huge(1)) :: c
  character(len=huge(1)/2) :: a(2)
  character(len=3) :: short(2)
  c = 'a'
  c = 'b'
  a = (/ 'x', 'y' /)
  a(1) = c
  short = (/ 'first ', 'second' /)
end subroutine fill_huge

program long_text
  character(len=10**8) :: text = 'start'
  text = 'line'
  print *, len(text)
end program long_text
