! .DOT. of two REAL arrays, .CROSS. of two REAL scalars.
module mdot
  implicit none
  interface operator(.dot.)
     module procedure dotf
  end interface
  interface operator(.cross.)
     module procedure crossf
  end interface
contains
  function dotf(a, b)
    real, intent(in) :: a(:), b(:)
    real :: dotf
    dotf = sum(a * b)
  end function dotf
  function crossf(a, b)
    real, intent(in) :: a, b
    real :: crossf
    crossf = a * b
  end function crossf
end module mdot
