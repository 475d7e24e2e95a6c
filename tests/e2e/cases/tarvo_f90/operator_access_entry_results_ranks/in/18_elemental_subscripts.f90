module steps18
  implicit none
contains
  subroutine early(a, b)
    real, intent(inout) :: a(10)
    real, intent(in) :: b(10)
    integer :: iv(3)
    iv = (/ 1, 2, 3 /)
    a(next(iv)) = b(1:3)
  end subroutine early
  elemental integer function next(n)
    integer, intent(in) :: n
    next = n + 1
  end function next
  subroutine late(a, b)
    real, intent(inout) :: a(10)
    real, intent(in) :: b(10)
    integer :: iv(3)
    iv = (/ 4, 5, 6 /)
    a(next(iv)) = b(1:3)
  end subroutine late
end module steps18
program use_steps
  use steps18
  implicit none
  real :: a(10), b(10), c(4, 4)
  integer :: iv(3)
  iv = (/ 1, 2, 3 /)
  b = 1.0
  c = 2.0
  a(next(iv)) = b(1:3)
  a(back(iv)) = b(1:3)
  b(1:3) = c(next(iv), 1)
  call early(a, b)
  call late(a, b)
  print *, a, b
contains
  elemental integer function back(n)
    integer, intent(in) :: n
    back = n
  end function back
end program use_steps
