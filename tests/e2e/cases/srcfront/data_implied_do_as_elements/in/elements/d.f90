subroutine d
  integer :: a(2, 2, 2), b(8), c(3, 2), i, j, k
  real :: r(4)
  type pair
    integer :: p, q
  end type pair
  type(pair) :: t(3)
  data a(1, 1, 1), a(2, 1, 1), a(1, 2, 1), a(2, 2, 1), a(1, 1, 2), a(2, 1, 2), a(1, 2, 2), a(2, 2, 2) &
       / 3*1, 2, 4*7 /
  data b(6), b(5), b(4) &
       / 3*4 /
  data b(1), b(7), b(2) &
       / 2*5, 6 /
  data c(1, 1), c(1, 2), c(2, 1), c(2, 2), c(3, 1), c(3, 2) &
       / 6*9 /
  data r(1), r(2), r(3), r(4) &
       / 4*2 /
  data t(1), t(2), t(3) &
       / 3*pair(1, 2) /
end subroutine d
