! A module as the host of module procedures, and a module procedure as the
! host of internal procedures.
module ledger
  real :: balance = 0.0
  integer, parameter :: slots = 4
contains
  ! K, first met as an actual argument of CALL, is this procedure's own,
  ! not the module's; BALANCE is the module's.
  subroutine deposit(amount)
    real, intent(in) :: amount
    call count_slot(k)
    balance = balance + amount * k
  end subroutine deposit
  ! Its names are its internal procedures' by host association, passed to
  ! CALL there too; the internal procedures' other names are their own.
  subroutine audit()
    total = 0.0
    do idx = 1, slots
      read (*, *) entry_value
      total = total + entry_value
    end do
    call check()
    call note()
  contains
    subroutine check()
      total = total - balance
      call count_slot(idx)
      diff = abs(total)
      call count_slot(nslot)
      print *, diff, nslot, fee(diff)
    end subroutine check
    subroutine note()
      integer :: idx
      idx = slots
      print *, total, idx
    end subroutine note
  end subroutine audit
  ! With IMPLICIT NONE the locals are declared.
  real function fee(x)
    implicit none
    real, intent(in) :: x
    real :: rate
    rate = 0.01
    fee = x * rate
  end function fee
end module ledger

subroutine count_slot(k)
  integer, intent(out) :: k
  k = 1
end subroutine count_slot
