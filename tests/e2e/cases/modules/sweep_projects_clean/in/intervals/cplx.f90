module cplx_tools
  implicit none
  integer, parameter :: dp = selected_real_kind(12), sp = kind(1.0)
  type interval
     real(dp) :: lo, hi
  end type interval
  interface sqrt
     module procedure interval_sqrt
  end interface
  interface abs
     module procedure interval_abs
  end interface
  interface operator(+)
     module procedure interval_add, interval_add_real
  end interface
  interface operator(-)
     module procedure interval_neg, interval_sub
  end interface
  interface width
     module procedure width
  end interface
  interface operator(.in.)
     module procedure contains_point
  end interface
contains
  function interval_sqrt(x) result(r)
    type(interval), intent(in) :: x
    type(interval) :: r
    r%lo = sqrt(max(x%lo, 0.0_dp))
    r%hi = sqrt(max(x%hi, 0.0_dp))
  end function interval_sqrt
  function interval_abs(x) result(r)
    type(interval), intent(in) :: x
    type(interval) :: r
    if (x%lo >= 0.0_dp) then
       r = x
    else if (x%hi <= 0.0_dp) then
       r = interval(-x%hi, -x%lo)
    else
       r = interval(0.0_dp, max(-x%lo, x%hi))
    end if
  end function interval_abs
  function interval_add(a, b) result(c)
    type(interval), intent(in) :: a, b
    type(interval) :: c
    c = interval(a%lo + b%lo, a%hi + b%hi)
  end function interval_add
  function interval_add_real(a, s) result(c)
    type(interval), intent(in) :: a
    real(dp), intent(in) :: s
    type(interval) :: c
    c = interval(a%lo + s, a%hi + s)
  end function interval_add_real
  function interval_neg(a) result(c)
    type(interval), intent(in) :: a
    type(interval) :: c
    c = interval(-a%hi, -a%lo)
  end function interval_neg
  function interval_sub(a, b) result(c)
    type(interval), intent(in) :: a, b
    type(interval) :: c
    c = a + (-b)
  end function interval_sub
  real(dp) function width(a)
    type(interval), intent(in) :: a
    width = a%hi - a%lo
  end function width
  logical function contains_point(x, a)
    real(dp), intent(in) :: x
    type(interval), intent(in) :: a
    contains_point = x >= a%lo .and. x <= a%hi
  end function contains_point
end module cplx_tools
