! Renamed USE: the renamed entity's own name is free for a local variable.
module settings
  implicit none
  integer :: level = 1
  integer :: width = 80
  character(len=8) :: mode = 'normal'
end module settings
subroutine configure(n)
  use settings, default_level => level
  use settings
  implicit none
  integer, intent(in) :: n
  integer :: level
  level = default_level + n
  width = max(width, level)
  print *, level, width, mode
end subroutine configure
