module kinds
  implicit none
  integer, parameter :: wp = kind(1.0d0)
end module kinds
module ops
  implicit none
contains
  subroutine twice(x)
    real(kind(1.0d0)) :: x
    x = 2.0_wp * x
  end subroutine twice
end module ops
subroutine halve(x)
  use kinds, only: dp => wp
  implicit none
  real(dp) :: x
  x = 0.5_wp * x
end subroutine halve
subroutine thrice(x)
  real(kind(1.0d0)) :: x
  x = 3.0_wp * x
end subroutine thrice
