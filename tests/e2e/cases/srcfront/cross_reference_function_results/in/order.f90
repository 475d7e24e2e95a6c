program order
  implicit none
  integer :: n
  n = 2
  print *, f(n, 3)
contains
  integer function f(a, b)
    integer, intent(in) :: a, b
    f = a + b
  end function f
end program order
