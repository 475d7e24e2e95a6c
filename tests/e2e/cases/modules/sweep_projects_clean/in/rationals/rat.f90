module rational_mod
  implicit none
  private
  public :: rational, operator(+), operator(*), operator(==), assignment(=), &
            rat, swap, numerator
  type rational
     private
     integer :: num, den
  end type rational
  interface operator(+)
     module procedure rat_add
  end interface
  interface operator(*)
     module procedure rat_mul, rat_mul_int
  end interface
  interface operator(==)
     module procedure rat_eq
  end interface
  interface assignment(=)
     module procedure rat_from_int, real_from_rat
  end interface
  interface swap
     module procedure swap_rat, swap_int
  end interface
contains
  function rat(n, d) result(r)
    integer, intent(in) :: n, d
    type(rational) :: r
    integer :: g
    g = gcd(n, d)
    r%num = n/g
    r%den = d/g
    if (r%den < 0) then
       r%num = -r%num
       r%den = -r%den
    end if
  end function rat
  integer function numerator(r)
    type(rational), intent(in) :: r
    numerator = r%num
  end function numerator
  recursive integer function gcd(a, b) result(g)
    integer, intent(in) :: a, b
    if (b == 0) then
       g = abs(a)
    else
       g = gcd(b, mod(a, b))
    end if
  end function gcd
  function rat_add(a, b) result(c)
    type(rational), intent(in) :: a, b
    type(rational) :: c
    c = rat(a%num*b%den + b%num*a%den, a%den*b%den)
  end function rat_add
  function rat_mul(a, b) result(c)
    type(rational), intent(in) :: a, b
    type(rational) :: c
    c = rat(a%num*b%num, a%den*b%den)
  end function rat_mul
  function rat_mul_int(a, k) result(c)
    type(rational), intent(in) :: a
    integer, intent(in) :: k
    type(rational) :: c
    c = rat(a%num*k, a%den)
  end function rat_mul_int
  logical function rat_eq(a, b)
    type(rational), intent(in) :: a, b
    rat_eq = a%num == b%num .and. a%den == b%den
  end function rat_eq
  subroutine rat_from_int(r, i)
    type(rational), intent(out) :: r
    integer, intent(in) :: i
    r%num = i
    r%den = 1
  end subroutine rat_from_int
  subroutine real_from_rat(x, r)
    real, intent(out) :: x
    type(rational), intent(in) :: r
    x = real(r%num)/real(r%den)
  end subroutine real_from_rat
  subroutine swap_rat(a, b)
    type(rational), intent(inout) :: a, b
    type(rational) :: t
    t = a; a = b; b = t
  end subroutine swap_rat
  subroutine swap_int(a, b)
    integer, intent(inout) :: a, b
    integer :: t
    t = a; a = b; b = t
  end subroutine swap_int
end module rational_mod
