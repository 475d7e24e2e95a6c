! Procedures that interface bodies of a module declare, taken by ONLY,
! by a rename and by a plain USE.
module fm
  interface
    logical function valid ()
    end function
    subroutine reset (n)
      integer :: n
    end subroutine
  end interface
end module
program p
  use fm, only: valid, reset
  integer :: m
  m = 1
  call reset(m)
  print *, valid()
end program
subroutine q
  use fm, ok => valid
  print *, ok()
end subroutine
subroutine r
  use fm
  implicit none
  print *, valid()
end subroutine
