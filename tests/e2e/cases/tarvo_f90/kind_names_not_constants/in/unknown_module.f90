subroutine from_elsewhere(x, c)
  use precision_kinds
  implicit none
  real(kind(1.0d0)) :: x
  character(len=3) :: c
  x = 2.0_wp * x
  c = ck_'abc'
end subroutine from_elsewhere
