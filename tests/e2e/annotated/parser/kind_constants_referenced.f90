! args: -r -M .
! A named constant whose only use is as the kind parameter of a literal
! constant is referenced there, in the unit itself, in a contained
! procedure and in a module procedure; one never used draws the remark.
program kinds_only
  implicit none
  integer, parameter :: dp = 2, ik = 1, lk = 1, ck = 1, wp = 2, hk = 2
! expect(25): remark: constant "UNUSED" declared and never referenced
  integer, parameter :: unused = 3
  double precision :: x
  complex(2) :: z
  x = 1.0_dp
  z = (1.0_wp, 2.0_wp)
  print *, x, z, 0_ik, .true._lk, ck_'a'
  call inner
contains
  subroutine inner
    print *, 2.0e0_hk
  end subroutine inner
end program kinds_only
module scales
  implicit none
  integer, parameter, private :: rk = 2
! expect(34): remark: constant "NONE" declared and never referenced
  integer, parameter, private :: none = 1
contains
  function half(x)
    double precision :: half, x
    half = x * 0.5_rk
  end function half
end module scales
