module m5
contains
  function pad(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c
    character(len=len(c) + 2) :: pad
    pad = c // '  '
  end function pad
  function twice(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c(:)
    character(len=2 * len(c)) :: twice(size(c))
    twice = c // c
  end function twice
  function sub(c)
    character(len=*), intent(in) :: c
    character(len=len(c(2:))) :: sub
    sub = c(2:)
  end function sub
  function joined(a, b)
    character(len=*), intent(in) :: a, b
    character(len=len(a // b)) :: joined
    joined = a // b
  end function joined
  function trimmed(a)
    character(len=*), intent(in) :: a
    character(len=len(trim(a))) :: trimmed
    trimmed = trim(a)
  end function trimmed
end module m5
subroutine loc(c, n)
  integer n
  character(len=n) c
  character(len=len(c)) d
  character(len=len(c(1:n-1))) e
  d = c
  e = c
end subroutine loc
