module sorting_tools
  implicit none
contains
  function merge(a, b) result(c)
    integer, intent(in) :: a(:), b(:)
    integer :: c(size(a) + size(b))
    integer :: i, j, k
    i = 1
    j = 1
    do k = 1, size(c)
      if (j > size(b)) then
        c(k) = a(i)
        i = i + 1
      else if (i > size(a)) then
        c(k) = b(j)
        j = j + 1
      else if (a(i) <= b(j)) then
        c(k) = a(i)
        i = i + 1
      else
        c(k) = b(j)
        j = j + 1
      end if
    end do
  end function merge
  real function scale(x)
    real, intent(in) :: x
    scale = 2.0 * x
  end function scale
  subroutine demo()
    integer :: m(4)
    m = merge((/ 1, 3 /), (/ 2, 4 /))
    print *, m, scale(1.5)
  end subroutine demo
end module sorting_tools

program use_tools
  use sorting_tools
  implicit none
  call demo()
  call inner()
contains
  integer function dim(v)
    real, intent(in) :: v(:)
    dim = size(v)
  end function dim
  subroutine inner()
    real :: w(3)
    w = 1.0
    print *, dim(w), scale(2.0)
  end subroutine inner
end program use_tools
