! status: 2
! CONTAINS stands before one subprogram at least, in a module, a module
! procedure, a main program or an external subprogram.
module m
integer :: x
! expect(1): error: statement out of order -- ignored
contains
end module m

module n
contains
subroutine a
interface
subroutine b(k)
integer :: k
end subroutine b
end interface
call b(1)
! expect(1): error: statement out of order -- ignored
contains
end subroutine a
end module n

program p
use m
x = 1
! expect(1): error: statement out of order -- ignored
contains
end program p

subroutine s
! expect(1): error: statement out of order -- ignored
contains
end subroutine s

module full
contains
subroutine c
call d
contains
subroutine d
end subroutine d
end subroutine c
end module full

subroutine t
call u
contains
subroutine u
end subroutine u
end subroutine t
