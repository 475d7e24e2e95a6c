module host20
  implicit none
  interface hk
    module procedure hk_s, hk_v
  end interface hk
contains
  function hk_s(n) result(r)
    integer, intent(in) :: n
    integer :: r
    r = n
  end function hk_s
  function hk_v(n) result(r)
    integer, intent(in) :: n(:)
    integer :: r(size(n))
    r = n
  end function hk_v
  function hv(n)
    integer, intent(in) :: n
    integer :: hv(2)
    hv = n
  end function hv
  subroutine use_them(a, b, n, ix)
    real, intent(inout) :: a(10)
    real, intent(in) :: b(10)
    integer, intent(in) :: n, ix(2)
    real :: s
    a(hk(n)) = b
    s = a(hk(ix))
    s = a(hv(n))
    a(hk(ix)) = b(1:2)
    s = a(hk(n))
    a(hv(n)) = b(1:2)
    print *, s
  end subroutine use_them
end module host20

program p20
  implicit none
  real :: a(10), b(10), s
  b = 1.0
  a = 0.0
  s = 0.0
  call inner(3)
  print *, a, s
contains
  function iw(n)
    integer, intent(in) :: n
    integer :: iw(2)
    iw = n
  end function iw
  subroutine inner(n)
    integer, intent(in) :: n
    s = a(iw(n))
    a(iw(n)) = b(1:2)
  end subroutine inner
end program p20
