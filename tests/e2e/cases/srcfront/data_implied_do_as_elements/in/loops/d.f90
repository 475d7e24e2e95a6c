subroutine d
  integer :: a(2, 2, 2), b(8), c(3, 2), i, j, k
  real :: r(4)
  type pair
    integer :: p, q
  end type pair
  type(pair) :: t(3)
  data (((a(i, j, k), i = 1, 2), j = 1, 2), k = 1, 2) &
       / 3*1, 2, 4*7 /
  data (b(7 - i), i = 1, 3) &
       / 3*4 /
  data (b(2*i - 1), i = 1, 4, 3), b(2) &
       / 2*5, 6 /
  data ((c(i, j), j = 1, 2), i = 1, 3) &
       / 6*9 /
  data (r(i), i = 1, 4) &
       / 4*2 /
  data (t(i), i = 1, 3) &
       / 3*pair(1, 2) /
end subroutine d
