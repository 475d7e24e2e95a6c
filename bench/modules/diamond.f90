module kinds
  implicit none
  integer, parameter :: sp = kind(1.0), dp = kind(1.0d0)
  integer, parameter :: ik = selected_int_kind(8)
  real(dp), parameter :: pi = 3.14159265358979d0
  character(len=5), parameter :: tag = 'kinds'
end module kinds
module vectors
  use kinds
  implicit none
  private
  public :: vec, norm, operator(.dot.), operator(+), assignment(=), origin, scale
  type vec
    real(dp) :: x, y, z
  end type vec
  type(vec), parameter :: origin = vec(0.0d0, 0.0d0, 0.0d0)
  integer :: hidden_count = 0
  interface norm
    module procedure norm_vec, norm_real
  end interface norm
  interface scale
    module procedure scale_vec
  end interface scale
  interface operator(.dot.)
    module procedure dot_vec
  end interface operator(.dot.)
  interface operator(+)
    module procedure add_vec
  end interface operator(+)
  interface assignment(=)
    module procedure vec_from_real
  end interface assignment(=)
contains
  real(dp) function norm_vec(v)
    type(vec), intent(in) :: v
    norm_vec = sqrt(v .dot. v)
    hidden_count = hidden_count + 1
  end function norm_vec
  real(dp) function norm_real(r)
    real(dp), intent(in) :: r(:)
    norm_real = sqrt(sum(r * r))
  end function norm_real
  function scale_vec(v, f) result(w)
    type(vec), intent(in) :: v
    real(dp), intent(in) :: f
    type(vec) :: w
    w = vec(v%x * f, v%y * f, v%z * f)
  end function scale_vec
  real(dp) function dot_vec(a, b)
    type(vec), intent(in) :: a, b
    dot_vec = a%x * b%x + a%y * b%y + a%z * b%z
  end function dot_vec
  function add_vec(a, b) result(c)
    type(vec), intent(in) :: a, b
    type(vec) :: c
    c = vec(a%x + b%x, a%y + b%y, a%z + b%z)
  end function add_vec
  subroutine vec_from_real(v, r)
    type(vec), intent(out) :: v
    real(dp), intent(in) :: r
    v = vec(r, r, r)
  end subroutine vec_from_real
end module vectors
module left
  use kinds
  use vectors
  implicit none
  type(vec) :: lv
  real(dp) :: lsum
  common /shared/ lcount, lflag
  integer :: lcount
  logical :: lflag
end module left
module right
  use kinds, only: dp, pi
  use vectors, only: vec, norm, operator(.dot.), rv_origin => origin
  implicit none
  type(vec) :: rv
  real(dp) :: rbuf(10), rfirst
  equivalence (rbuf(1), rfirst)
  integer, private :: rsecret = 7
contains
  subroutine rinit()
    rv = rv_origin
    rbuf = pi
    rsecret = rsecret + 1
  end subroutine rinit
end module right
module top
  use left
  use right
  implicit none
  integer :: tcount
end module top
program diamond
  use top
  use vectors, only: plus_one => scale
  implicit none
  type(vec) :: a, b
  real(dp) :: d, unused_here
  integer :: i
  call rinit()
  a = 2.0d0
  b = a + rv
  d = (a .dot. b) + norm(a) + norm(rbuf)
  lv = plus_one(b, pi)
  lcount = lcount + 1
  tcount = int(d, ik)
  print *, d, lv%x, rfirst, tag, lflag, i
end program diamond
