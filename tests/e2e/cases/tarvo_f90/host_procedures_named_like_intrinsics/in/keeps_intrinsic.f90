program keeps
  implicit none
  real :: w(3)
  w = 1.0
  print *, dim(w)
  call inner()
contains
  subroutine inner()
    print *, dim(w) + 1
  end subroutine inner
end program keeps

subroutine declares()
  implicit none
  real :: w(3)
  w = 1.0
  print *, dim(w)
  call inner()
contains
  integer function dim(v)
    real, intent(in) :: v(:)
    dim = size(v)
  end function dim
  subroutine inner()
    intrinsic dim
    print *, dim(w(1))
  end subroutine inner
end subroutine declares

subroutine own(a)
  implicit none
  intrinsic scale
  real, intent(in) :: a
  print *, scale(a)
contains
  subroutine helper()
    print *, scale(a)
  end subroutine helper
end subroutine own
