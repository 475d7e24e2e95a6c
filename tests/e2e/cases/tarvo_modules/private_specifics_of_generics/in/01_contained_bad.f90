! TADD and TSCALE are not visible in module USER: 136 at each in the
! contained procedure, shown in its place at the module's END (lines 11
! and 12).
module user
  use vec
  implicit none
contains
  subroutine s(x)
    type(t), intent(inout) :: x
    x = x + x
    x = tadd(x, x)
    x = tscale(x, 2.0)
  end subroutine s
end module user
