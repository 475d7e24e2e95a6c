module kinds21
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  interface gr
    module procedure gr_4, gr_8
  end interface gr
  interface ge
    module procedure ge_e, ge_i
  end interface ge
contains
  integer function gr_4(x)
    real, intent(in) :: x
    gr_4 = int(x)
  end function gr_4
  function gr_8(x)
    real(dp), intent(in) :: x
    integer :: gr_8(2)
    gr_8 = int(x)
  end function gr_8
  elemental integer function ge_e(x)
    real, intent(in) :: x
    ge_e = int(x)
  end function ge_e
  function ge_i(n) result(r)
    integer, intent(in) :: n(:)
    integer :: r(size(n))
    r = n
  end function ge_i
end module kinds21

subroutine take21(a, b, ix, xv)
  use kinds21
  implicit none
  interface gq
    function gq_s(n)
      integer, intent(in) :: n
      integer :: gq_s
    end function gq_s
    function gq_v(n) result(r)
      integer, intent(in) :: n(:)
      integer :: r(size(n))
    end function gq_v
  end interface gq
  real :: a(10), b(10), s, xv(2)
  integer :: ix(2)
  a(gq(ix(1))) = b
  s = a(gq(ix))
  s = a(gq(ix(2)))
  a(gq(ix)) = b(1:2)
  a(gr(1.0_dp)) = b(1:2)
  s = a(gr(1.0))
  a(ge(ix)) = b(1:2)
  a(ge(xv)) = b(1:2)
  s = a(ge(1.0))
end subroutine take21
