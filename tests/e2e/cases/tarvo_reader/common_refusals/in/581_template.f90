! With HPF on, a COMMON member cannot be made a TEMPLATE (581), and a
! TEMPLATE cannot be put in COMMON (a name of another class there: 22);
! a distributed array in COMMON is valid.
subroutine s
  real :: c(10)
  common /b/ c
  common /d/ t
!hpf$ template t(10)
!hpf$ template u(10)
!hpf$ distribute c(block)
  common /e/ u
end subroutine s
