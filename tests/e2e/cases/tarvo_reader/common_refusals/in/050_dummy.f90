! A dummy argument cannot be in COMMON; a local variable can.
subroutine s(d)
  real :: d, e
  common /b/ e
  common /c/ d
  e = d
end subroutine s
