! A CHARACTER function contained in the program, referenced before
! CONTAINS without IMPLICIT NONE.
program p
  character(len=20) :: tmp
  tmp = up("ab")
  print *, tmp
contains
  character(len=20) function up(s)
    character(len=*) :: s
    up = s
  end function up
end
