module results
  implicit none
contains
  integer function user(k)
    integer, intent(in) :: k
    user = f(k) + e(k)
  end function user
  function f(a) result(r)
    integer, intent(in) :: a
    integer :: r, s
    r = a + 1
    return
  entry e(a) result(s)
    s = a - 1
  end function f
end module results
