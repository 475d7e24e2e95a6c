subroutine real_lit(x, y)
  implicit none
  real(kind(1.0d0)) :: x, y
  y = 2.0_wp * x
end subroutine real_lit
subroutine int_lit(i)
  implicit none
  integer :: i
  i = 2_wp + i
end subroutine int_lit
subroutine log_lit(l)
  implicit none
  logical :: l
  l = .true._wp
end subroutine log_lit
subroutine cplx_lit(c)
  implicit none
  complex(kind(1.0d0)) :: c
  c = (1.0_wp, 2.0)
end subroutine cplx_lit
subroutine char_lit(c)
  implicit none
  character(len=3) :: c
  c = wp_'abc'
end subroutine char_lit
subroutine no_implicit_none(x)
  real(kind(1.0d0)) :: x
  x = (2.0_wp + x) * 3_ik
end subroutine no_implicit_none
