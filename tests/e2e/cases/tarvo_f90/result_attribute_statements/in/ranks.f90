module ranked
  implicit none
contains
  function three(n)
    integer, intent(in) :: n
    real :: three
    real :: t
    dimension three(3)
    three = real(n)
    t = three
    print *, t
  end function three
  function two(n) result(r)
    integer, intent(in) :: n
    real :: r, t
    dimension r(2)
    r = real(n)
    t = r
    print *, t
  end function two
end module ranked
