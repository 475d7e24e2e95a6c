subroutine local_variable(x)
  implicit none
  integer :: wp
  real(kind(1.0d0)) :: x
  wp = kind(x)
  x = 2.0_wp * x
end subroutine local_variable
subroutine dummy_kind(x, wp)
  implicit none
  integer :: wp
  character(len=3) :: x
  x = wp_'abc'
end subroutine dummy_kind
subroutine procedure_kind(i)
  implicit none
  integer, external :: wp
  integer :: i
  i = 1_wp
end subroutine procedure_kind
