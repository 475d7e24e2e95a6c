! A result typed in front of FUNCTION has that type throughout the
! function's specification part: LEN and KIND of it size and kind the
! declarations that follow, in a bound, a component and a statement function.
character(10) function pad(x)
  implicit none
  character(len(pad)), intent(in) :: x
  integer :: counts(len(pad))
  counts = 0
  pad = x(1:len(pad) - counts(1))
end function pad

character(6) function shout(x) result(r)
  implicit none
  character(len(r)), intent(in) :: x
  r = x
end function shout

integer(1) function small(x)
  implicit none
  integer(kind(small)), intent(in) :: x
  small = x
end function small

character(4) function tag(x)
  implicit none
  character(*), intent(in) :: x
  type holder
    character(len(tag)) :: text
  end type holder
  type(holder) :: h
  integer :: k, cut
  cut(k) = len(tag) - k
  h%text = x
  tag = h%text(1:cut(0))
end function tag

real(2) function mean(values, n)
  integer, intent(in) :: n
  real(kind(mean)), intent(in) :: values(n)
  mean = sum(values) / n
end function mean
