! A SAVE object in COMMON is refused with 455 and still entered (a second
! block cannot take it: 88); a SAVE of the block itself is valid.
subroutine s
  real :: x, y
  save :: x
  save :: /b/
  common /b/ y
  common /c/ x
  common /e/ x
end subroutine s
