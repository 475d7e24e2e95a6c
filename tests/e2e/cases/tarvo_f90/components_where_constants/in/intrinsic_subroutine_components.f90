! Components given to intrinsic subroutines that define their arguments:
! a scalar component where a scalar variable goes, an array-valued
! component (whole or an element) where an array goes, through nested
! structures too.
module timing
  implicit none
  type stopwatch
    real :: x
    real :: t0
    integer :: cnt
    integer :: vals(8)
    real :: r(3)
  end type stopwatch
  type outer
    type(stopwatch) :: w
  end type outer
contains
  subroutine start (st, o)
    type(stopwatch), intent(out) :: st
    type(outer), intent(out) :: o
    call random_number (st%x)
    call cpu_time (st%t0)
    call system_clock (st%cnt)
    call date_and_time (values=st%vals)
    call random_number (st%r)
    call random_number (st%r(2))
    call date_and_time (values=o%w%vals)
    call cpu_time (o%w%t0)
  end subroutine start
end module timing
