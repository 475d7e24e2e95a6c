character(len=n) function pad(n)
  integer, intent(in) :: n
  integer :: k(len(pad), n)
  k = 1
  pad = ' '
end function pad
