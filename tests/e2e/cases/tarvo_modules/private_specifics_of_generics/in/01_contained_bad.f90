! TADD is not visible in module USER: 136 at it in the contained
! procedure, shown in its place at the module's END (line 10).
module user
  use vec
  implicit none
contains
  subroutine s(x)
    type(t), intent(inout) :: x
    x = x + x
    x = tadd(x, x)
  end subroutine s
end module user
