module later
contains
  subroutine user(a, r)
    real, intent(in) :: a
    real, intent(out) :: r
    real :: sf, x
    sf(x) = x + scalar(x)
    r = sf(a)
  end subroutine user
  real function scalar(y)
    real, intent(in) :: y
    scalar = 2.0 * y
  end function scalar
end module later
