! The generics "+" and STRETCH, and the public specific TADDS.
module user
  use vec
  implicit none
contains
  subroutine s(x)
    type(t), intent(inout) :: x
    x = x + x
    x = tadds(x, 1.0)
    x = x + 2.0
    x = stretch(x, 2.0)
  end subroutine s
end module user
