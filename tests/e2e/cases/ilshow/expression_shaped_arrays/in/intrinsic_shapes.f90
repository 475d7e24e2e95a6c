module m4
  type pt
    real :: x, y
  end type pt
  type holder
    type(pt), pointer :: p(:)
    character(len=8), pointer :: names(:)
  end type holder
contains
  function xs(h)
    type(holder), intent(in) :: h
    real :: xs(size(h%p))
    xs = h%p%x
  end function xs
  function xs2(ps)
    type(pt), intent(in) :: ps(:)
    real :: xs2(size(ps%x))
    xs2 = ps%x
  end function xs2
  function firsts(h)
    type(holder), intent(in) :: h
    character(len=len(h%names)) :: firsts(ubound(h%names, 1))
    firsts = h%names
  end function firsts
  function spreadit(v, k, n)
    integer, intent(in) :: k, n
    real, intent(in) :: v(:)
    real :: spreadit(size(spread(v, k, n)))
    spreadit = 0.0
  end function spreadit
  function tr(a)
    real, intent(in) :: a(:, :)
    real :: tr(size(transpose(a), 1), size(a, 1))
    tr = transpose(a)
  end function tr
  function mm(a, b)
    real, intent(in) :: a(:, :), b(:, :)
    real :: mm(size(matmul(a, b), 1), size(b, 2))
    mm = matmul(a, b)
  end function mm
  function ptr_res(h) result(r)
    type(holder), intent(in) :: h
    type(pt), pointer :: r(:)
    r => h%p(1:size(h%p):2)
  end function ptr_res
end module m4
function ext(a, n)
  integer n
  real a(n, *)
  real ext(size(a(1:n, 2)))
  ext = a(1:n, 2)
end function ext
subroutine auto(a, s)
  real a(:)
  character(len=*) s
  real w(size(a)), z(size(a(2:)))
  character(len=len(s)) t
  character(len=len_trim(s)) u
  w = a
  z = 0.0
  t = s
  u = s
end subroutine auto
