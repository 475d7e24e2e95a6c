module sizes17
  implicit none
  integer, parameter :: sp = kind(1.0), dp = kind(1.0d0)
end module sizes17

module picks17
  use sizes17
  implicit none
  private
  public :: kf, twice, evens, halves, pick, counts
  interface pick
    module procedure pick_vector, pick_real
  end interface pick
contains
  integer function kf(n)
    integer, intent(in) :: n
    kf = n
  end function kf
  function twice(n) result(r)
    integer, intent(in) :: n
    integer :: r
    r = 2 * n
  end function twice
  function evens(n)
    integer, intent(in) :: n
    integer :: evens(n), i
    evens = (/ (2 * i, i = 1, n) /)
  end function evens
  function halves(n) result(r)
    integer, intent(in) :: n
    integer :: r(n), i
    r = (/ (i, i = 1, n) /)
  end function halves
  function pick_vector(n)
    integer, intent(in) :: n
    integer :: pick_vector(n), i
    pick_vector = (/ (i, i = 1, n) /)
  end function pick_vector
  real(dp) function pick_real(x)
    real(sp), intent(in) :: x
    pick_real = real(x, dp)
  end function pick_real
  function counts(n)
    integer, intent(in) :: n
    integer, pointer :: counts(:)
    allocate (counts(n))
    counts = 1
  end function counts
end module picks17

module relay17
  use picks17, only: twice
  implicit none
contains
  subroutine spread(a, b)
    real, intent(inout) :: a(10)
    real, intent(in) :: b(10)
    a(twice(2)) = b
  end subroutine spread
end module relay17
