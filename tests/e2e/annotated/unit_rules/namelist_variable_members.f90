! args: -M .
! NAMELIST members that are variables: a local declared in the procedure
! (which hides a module procedure of its name defined later), a variable of
! the module, and a variable of the host of an internal procedure.
module groups
  implicit none
  integer :: level = 0
contains
  integer function reader()
    integer :: later
    namelist /settings/ later, level
    later = 1
    read (*, nml=settings)
    reader = later
  end function reader
  integer function later()
    later = 2
  end function later
end module groups

program host
  use groups
  implicit none
  integer :: total
  total = reader() + later()
  call run
contains
  subroutine run
    integer :: k
    namelist /opts/ k, total
    k = 1
    write (*, nml=opts)
  end subroutine run
end program host
