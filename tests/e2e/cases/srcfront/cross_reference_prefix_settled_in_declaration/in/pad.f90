character(len=n) function pad(n)
  integer, intent(in) :: n
  character(len(pad)) :: s
  s = ' '
  pad = s
end function pad
