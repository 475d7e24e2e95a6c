module precision_kinds
  implicit none
  integer, parameter :: sp = 4, dp = 8, byte_k = 1, short_k = 2
  real(kind=dp), parameter :: pi = 3.14159265358979_dp
  type interval
    real(kind=dp) :: lo, hi
  end type interval
  type(interval), parameter :: unit_interval = interval(0.0_dp, 1.0_dp)
end module precision_kinds
program quadrature
  use precision_kinds, only: dp, sp, short_k, pi, interval, whole => unit_interval
  implicit none
  integer(kind=short_k) :: n
  real(kind=dp) :: h, total
  real(kind=sp) :: rough
  n = 64
  h = (whole%hi - whole%lo) / real(n, dp)
  total = simpson(n, h)
  rough = real(total, sp)
  print *, 'integral ', total, ' single ', rough
contains
  function simpson(m, step) result(s)
    integer(kind=short_k), intent(in) :: m
    real(kind=dp), intent(in) :: step
    real(kind=dp) :: s
    integer(kind=short_k) :: n
    real(kind=dp) :: h
    s = f(whole%lo) + f(whole%hi)
    do n = 1, m - 1
      h = whole%lo + real(n, dp) * step
      if (mod(n, 2_short_k) == 1) then
        s = s + 4.0_dp * f(h)
      else
        s = s + 2.0_dp * f(h)
      end if
    end do
    s = s * step / 3.0_dp
  end function simpson
  function f(x)
    real(kind=dp), intent(in) :: x
    real(kind=dp) :: f
    f = sin(pi * x)
  end function f
end program quadrature
