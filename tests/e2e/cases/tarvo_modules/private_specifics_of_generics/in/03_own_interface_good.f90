! As 03_own_interface_bad.f90 through the generic "+".
program p
  use vec
  implicit none
  interface
     subroutine show(y)
       use vec
       type(t), intent(in) :: y
     end subroutine show
  end interface
  type(t) :: x
  x%v = 1.0
  x = x + x
  call show(x)
end program p
