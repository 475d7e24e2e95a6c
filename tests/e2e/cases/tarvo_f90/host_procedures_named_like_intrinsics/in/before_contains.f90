program counts
  implicit none
  real :: w(3)
  w = 1.0
  print *, dim(w), scale(w(1))
  call report()
contains
  integer function dim(v)
    real, intent(in) :: v(:)
    dim = size(v)
  end function dim
  subroutine report()
    print *, dim(w) + 1, scale(2.0)
  end subroutine report
  real function scale(x)
    real, intent(in) :: x
    scale = 2.0 * x
  end function scale
end program counts

subroutine total(a)
  implicit none
  real, intent(in) :: a(:)
  print *, sum(a), dim(a)
contains
  integer function dim(v)
    real, intent(in) :: v(:)
    dim = size(v)
  end function dim
end subroutine total

module shapes
  implicit none
contains
  subroutine show(a)
    integer, intent(in) :: a(:)
    print *, merge(a, a)
  contains
    function merge(x, y) result(z)
      integer, intent(in) :: x(:), y(:)
      integer :: z(size(x) + size(y))
      z = (/ x, y /)
    end function merge
  end subroutine show
end module shapes
