module store
  implicit none
  real, save :: keep = 0.0
contains
  subroutine put(x)
    real, intent(in) :: x
    real :: lo
    optional :: lo
    intent(out) :: lo
    integer :: n
    optional :: n
    dimension :: n(2)
    keep = x
    return
  entry get(lo, n)
    if (present(lo)) lo = keep
    if (present(n)) n = int(keep)
  end subroutine put
end module store
