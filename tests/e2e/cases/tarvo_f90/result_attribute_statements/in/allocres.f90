module grown
  implicit none
contains
  function grow(n) result(r)
    integer, intent(in) :: n
    real :: r
    allocatable :: r(:)
    r = real(n)
  end function grow
end module grown
