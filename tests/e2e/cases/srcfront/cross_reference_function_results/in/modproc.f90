module mp
  implicit none
  interface gen
    module procedure two
  end interface
contains
  integer function two(a)
    integer, intent(in) :: a
    two = 2 * a
  end function two
end module mp
