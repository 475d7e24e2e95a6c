module entries
  implicit none
contains
  function half(x) result(r)
    real, intent(in) :: x
    real :: r, r2
    r = x / 2.0
    return
  entry double(x) result(r2)
    r2 = 2.0 * x
  end function half
end module entries
function count_of(n) result(k)
  implicit none
  integer, intent(in) :: n
  integer :: k, k2
  k = n
  return
entry count_twice(n) result(k2)
  k2 = 2 * n
end function count_of
program use_entries
  use entries
  implicit none
  integer, external :: count_twice
  print *, half(3.0), double(3.0), count_twice(2)
end program use_entries
