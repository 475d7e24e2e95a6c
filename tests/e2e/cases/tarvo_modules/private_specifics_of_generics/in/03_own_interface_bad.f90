! A unit with an interface block of its own: TADD is still not one of its
! names, 136 at it (line 14).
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
  x = tadd(x, x)
  call show(x)
end program p
