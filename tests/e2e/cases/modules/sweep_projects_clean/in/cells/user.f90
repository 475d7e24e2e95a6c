module cell_ops
  use state, only: cell, total, totsq, cellnl, dp
  implicit none
  interface sums
     module procedure total, totsq_wrap
  end interface
contains
  real(dp) function totsq_wrap(k, flag)
    integer, intent(in) :: k
    logical, intent(in) :: flag
    totsq_wrap = totsq(k)
    if (flag) totsq_wrap = sqrt(totsq_wrap)
  end function totsq_wrap
  subroutine dump(unit)
    integer, intent(in) :: unit
    write (unit, nml=cellnl)
  end subroutine dump
end module cell_ops

subroutine f77_side(m)
  integer m
  integer, parameter :: dp = kind(1.0d0)
  type cell
     sequence
     integer :: id
     real(dp) :: val
  end type cell
  type(cell) :: cs(10)
  integer :: nc
  common /cellblk/ cs, nc
  integer :: i
  do i = 1, m
     cs(i)%val = real(i, dp)
  end do
  nc = m
end subroutine f77_side

program run_cells
  use state, only: reset, names, allnam, table, ncell
  use cell_ops
  implicit none
  call reset(5, *100)
  call f77_side(5)
  names = (/ 'alpha   ', 'beta    ', 'gamma   ', 'delta   ' /)
  print *, allnam, table, ncell
  print *, sums(3), sums(3, .true.)
  call dump(6)
  stop
100 print *, 'too many cells'
end program run_cells
