! A name already in one COMMON block cannot be put in another; the same
! block may be continued by a second statement.
subroutine s
  real :: x, y
  common /a/ x
  common /a/ y
  common /b/ x
end subroutine s
