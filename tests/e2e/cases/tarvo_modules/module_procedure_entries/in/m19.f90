! Public by default, but a PRIVATE statement names the entry INNER.
module m19
  implicit none
  private :: inner
contains
  real function outer(x)
    real, intent(in) :: x
    real :: inner
    outer = x
    return
  entry inner(x)
    inner = 2.0 * x
  end function outer
end module m19
