! Functions whose result kind and length come from the module they use, and
! an entry of a module function typed in its specification part.
real(dp) function hypot2(a, b)
  use precision
  implicit none
  real(dp), intent(in) :: a, b
  hypot2 = sqrt(a * a + b * b)
end function hypot2

character(n) function label_of(k)
  use text_sizes
  implicit none
  integer, intent(in) :: k
  write (label_of, '(A,I3.3)') 'item', k
end function label_of

module circles
  use precision
  implicit none
contains
  function area(r)
    real(dp) :: area, r
    real(dp) :: circumference
    area = 0.5_dp * two_pi * r * r
    return
  entry circumference(r)
    circumference = two_pi * r
  end function area
end module circles
