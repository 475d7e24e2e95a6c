! FOO is declared nowhere: 136 at it (line 11), though the unit has an
! interface block.
program p
  implicit none
  interface
     subroutine other(k)
       integer, intent(in) :: k
     end subroutine other
  end interface
  integer :: n
  n = foo(1)
  call other(n)
end program p
