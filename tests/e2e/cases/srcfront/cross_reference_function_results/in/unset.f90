program unset
  implicit none
  print *, f(1)
contains
  integer function f(a)
    integer, intent(in) :: a
    print *, a
  end function f
end program unset
