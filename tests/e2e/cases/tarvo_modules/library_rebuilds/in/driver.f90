! External procedures: a subroutine of three ENTRY points besides its own
! name, with a COMMON block, and a function described by an interface body.
subroutine drive(a, b)
  real :: a, b, c, d
  common /state/ s, t(4)
  a = b + s
  return
entry drive1(c)
  c = t(1)
  return
entry drive3(a, c, d)
  d = a + c
  return
entry drive0
  s = 0.0
end subroutine drive
real function twice(x, y)
  real, intent(in) :: x, y
  twice = 2.0*x + y
end function twice
