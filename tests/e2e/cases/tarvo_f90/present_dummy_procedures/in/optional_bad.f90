subroutine notify(n, mon)
  implicit none
  integer, intent(in) :: n
  external mon, other
  if (present(mon)) call mon(n)
  if (present(other)) call other(n)
  if (present(n)) call mon(n)
end subroutine notify
