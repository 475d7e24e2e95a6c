module m3
  type box
    real, pointer :: v(:, :)
  end type box
contains
  function rows(b, n)
    type(box), intent(in) :: b
    integer, intent(in) :: n
    real :: rows(size(b%v, 1), n)
    rows = 0.0
  end function rows
end module m3
