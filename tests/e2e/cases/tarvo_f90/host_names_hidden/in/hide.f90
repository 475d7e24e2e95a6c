program hide
  implicit none
  integer :: i, b(6,5)
  i = 1
  b = 0
  call inner(i)
  print *, i, b
contains
  subroutine inner(k)
    integer, intent(inout) :: k
    integer :: i
    integer :: b(2)
    real, dimension(3) :: w
    i = k + 1
    b = i
    w = 2.0
    k = b(1) + nint(w(1))
    print *, b, w
  end subroutine inner
  integer function uses_host()
    uses_host = i + b(1,1)
  end function uses_host
end program hide
