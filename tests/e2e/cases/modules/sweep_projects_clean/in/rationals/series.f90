module series_mod
  use rational_mod
  implicit none
  private
  public :: harmonic, rational, operator(+), assignment(=)
contains
  function harmonic(n) result(h)
    integer, intent(in) :: n
    type(rational) :: h
    integer :: k
    h = 0
    do k = 1, n
       h = h + rat(1, k)
    end do
  end function harmonic
end module series_mod

program series
  use series_mod
  use rational_mod, only: operator(*), operator(==), swap, numerator
  implicit none
  type(rational) :: a, b
  real :: x
  integer :: i, j
  a = harmonic(4)
  b = harmonic(3)*2
  x = a
  if (.not. (a == b)) call swap(a, b)
  i = 1; j = 2
  call swap(i, j)
  print *, x, i, j, numerator(a + b*a)
end program series
