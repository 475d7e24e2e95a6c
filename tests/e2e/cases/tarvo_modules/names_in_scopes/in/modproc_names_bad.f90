! The module's procedure V and the V that the whole USE brings.
module mbad
  use um
  implicit none
contains
  subroutine v(x)
    type(tm), intent(inout) :: x
    x%i = 2
  end subroutine v
end module mbad
