! A NAMELIST member names a variable: a procedure of the module or of the
! host is none, whether it is defined before the group or after it (the
! procedures of a CONTAINS part are known from its start).
module groups
contains
  integer function reader()
! expect(25): error: identifier is not a variable
    namelist /settings/ later
    reader = 1
  end function reader
  integer function later()
    later = 2
  end function later
  integer function after()
! expect(25): error: identifier is not a variable
    namelist /settings/ later
    after = 3
  end function after
end module groups

program host
  call run
contains
  subroutine run
    integer :: k
! expect(24): error: identifier is not a variable
    namelist /opts/ k, helper
    k = 1
    write (*, nml=opts)
  end subroutine run
  integer function helper()
    helper = 4
  end function helper
end program host

subroutine outer
  call inner
contains
  subroutine inner
    real :: x
! expect(22): error: identifier is not a variable
    namelist /nl/ x, step
    x = 0
    read (*, nml=nl)
  end subroutine inner
  subroutine step
  end subroutine step
end subroutine outer
