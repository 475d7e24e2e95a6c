! A function's result and an external function cannot be in COMMON; the
! entity reader refuses both before the COMMON checks (86, 237). A local
! variable of the function can be a member.
function f()
  real :: f, g, t
  external g
  common /b/ t
  common /c/ f
  common /d/ g
  t = 1.0
  f = t
end function f
