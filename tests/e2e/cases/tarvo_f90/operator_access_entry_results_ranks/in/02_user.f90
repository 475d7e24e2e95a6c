module lib_b
  use lib_a
  implicit none
  interface operator(*)
     module procedure times
  end interface
end module lib_b
program use_lib
  use lib_b
  implicit none
  type(t) :: a
  real :: z
  a%v = 2.0
  z = a * 3.0
  print *, z, scale(a, 2.0), times(a, 1.0)
end program use_lib
