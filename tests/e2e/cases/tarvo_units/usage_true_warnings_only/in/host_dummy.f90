! A dummy argument of the host has its value on entry: reading it in a
! contained procedure is no 823. An INTENT(OUT) dummy read there before
! anything sets it still is.
subroutine outer(x, y, n)
  real, intent(in) :: x(:)
  real, intent(inout) :: y
  integer :: n
  call inner
contains
  subroutine inner
    if (size(x) < n) y = y + x(1)
  end subroutine inner
end subroutine outer
subroutine outbad(z, r)
  real, intent(out) :: z
  real, intent(out) :: r
  call inner2
contains
  subroutine inner2
    r = z
  end subroutine inner2
end subroutine outbad
