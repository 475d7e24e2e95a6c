subroutine twice
  implicit none
  integer :: i
  integer :: i
  i = 1
  print *, i
end subroutine twice
