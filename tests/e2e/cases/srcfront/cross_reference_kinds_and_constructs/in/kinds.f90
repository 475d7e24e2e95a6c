program kinds
  implicit none
  integer, parameter :: dp = 2, ik = 1, lk = 1, ck = 1
  integer, parameter :: wp = dp
  real(dp) :: x
  integer(ik) :: i
  complex(wp) :: z
  logical(lk) :: l
  character :: c
  x = 1.0_dp + 2.0e0_dp
  i = 0_ik
  z = (1.0_wp, 2.0_wp)
  l = .true._lk
  c = ck_'a'
  call show
contains
  subroutine show
    print *, x, 3_ik, 1.0_&
      &wp
  end subroutine
end program
