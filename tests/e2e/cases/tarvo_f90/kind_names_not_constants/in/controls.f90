module kinds
  implicit none
  integer, parameter :: wp = kind(1.0d0), ck = kind('a')
end module kinds
module ops
  use kinds
  implicit none
contains
  subroutine twice(x)
    real(wp) :: x
    x = 2.0_wp * x
  end subroutine twice
end module ops
subroutine halve(x, c, l, z, i)
  use kinds
  implicit none
  real(wp) :: x
  character(len=3) :: c
  logical :: l
  complex(wp) :: z
  integer :: i
  integer, parameter :: ik = kind(1), lk = kind(.true.)
  x = 0.5_wp * x
  c = ck_'abc'
  l = .false._lk
  z = (1.0_wp, 2.0_wp)
  i = 2_ik + i
end subroutine halve
subroutine host(x)
  implicit none
  integer, parameter :: hk = kind(1.0d0)
  real(hk) :: x
  call inner
contains
  subroutine inner
    x = (2.0_hk + x) * 3.0_8
  end subroutine inner
end subroutine host
