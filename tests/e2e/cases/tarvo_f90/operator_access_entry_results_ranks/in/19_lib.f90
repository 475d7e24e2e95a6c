module picks19
  implicit none
  interface gk
    module procedure gk_s, gk_v
  end interface gk
  interface gm
    module procedure gm_a, gm_b
  end interface gm
contains
  function gk_s(n) result(r)
    integer, intent(in) :: n
    integer :: r
    r = n
  end function gk_s
  function gk_v(n) result(r)
    integer, intent(in) :: n(:)
    integer :: r(size(n))
    r = n
  end function gk_v
  function iv(n) result(r)
    integer, intent(in) :: n
    integer :: r(2)
    r = n
  end function iv
  function kvf(n)
    integer, intent(in) :: n(:)
    integer :: kvf(size(n))
    kvf = n
  end function kvf
  integer function gm_a(x)
    real, intent(in) :: x
    gm_a = int(x)
  end function gm_a
  function gm_b(n, m)
    integer, intent(in) :: n
    integer, intent(in), optional :: m
    integer :: gm_b(2)
    gm_b = n
    if (present(m)) gm_b(2) = m
  end function gm_b
end module picks19

module relay19
  use picks19, only: vv => iv, gk
  implicit none
end module relay19
