module shapes
  implicit none
  integer, parameter :: rk = kind(1.0), ik = kind(1)
  type :: pair
    real(rk) :: a, b
  end type pair
contains
  function triple(n)
    integer(ik), intent(in) :: n
    real(rk) :: triple
    dimension triple(3)
    triple = real(n, rk)
    triple(1) = 0.0_rk
  end function triple
  function ramp(n) result(r)
    integer(ik), intent(in) :: n
    real(rk) :: r
    pointer :: r
    dimension r(:)
    integer :: i
    allocate (r(n))
    r = (/ (real(i, rk), i = 1, n) /)
  end function ramp
  function held(x) result(r)
    real(rk), intent(in) :: x
    type(pair) :: r
    target :: r
    r = pair(x, -x)
  end function held
  function cells(n)
    integer(ik), intent(in) :: n
    integer :: cells
    pointer cells
    dimension :: cells(:, :)
    allocate (cells(n, 2))
    cells = 0
  end function cells
end module shapes

program use_shapes
  use shapes
  implicit none
  real(rk) :: v(3)
  real(rk), pointer :: w(:)
  integer, pointer :: c(:, :)
  type(pair) :: q
  v = triple(2_ik)
  w => ramp(4_ik)
  c => cells(3_ik)
  q = held(v(1))
  print *, v, w, c, q%a + q%b
end program use_shapes
