module generic
  implicit none
  interface twice
    module procedure twice_int
  end interface
contains
  integer function twice_int(a)
    integer, intent(in) :: a
    twice_int = 2 * a
  end function twice_int
end module generic
