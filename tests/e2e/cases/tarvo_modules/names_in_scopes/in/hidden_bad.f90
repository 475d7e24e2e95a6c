! A module's name is no procedure: without a procedure of that name the
! call names the module.
module init
  implicit none
contains
  subroutine setup
    call init
  end subroutine setup
end module init
