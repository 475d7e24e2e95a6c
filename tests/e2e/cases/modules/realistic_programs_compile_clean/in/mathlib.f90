! Intrinsic specific names passed as actual arguments.
module mathlib
  implicit none
contains
  subroutine tabulate(f, lo, hi, n)
    real, external :: f
    real, intent(in) :: lo, hi
    integer, intent(in) :: n
    integer :: i
    real :: x
    do i = 0, n
      x = lo + (hi - lo) * i / n
      print *, x, f(x)
    end do
  end subroutine tabulate
end module mathlib
program tables
  use mathlib
  implicit none
  intrinsic abs, acos, sqrt
  call tabulate(abs, -1.0, 1.0, 4)
  call tabulate(acos, -1.0, 1.0, 4)
  call tabulate(sqrt, 0.0, 4.0, 4)
end program tables
