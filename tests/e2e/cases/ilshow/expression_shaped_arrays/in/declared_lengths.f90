module m7
contains
  function q(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c
    character(len=len(c(2:))) :: q
    q = c(2:)
  end function q
  function e1(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c(:)
    character(len=len(c(1))) :: e1
    e1 = c(1)
  end function e1
  function e2(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c(:)
    integer :: e2(len(c(1:2)))
    e2 = 0
  end function e2
  function e3(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c
    character(len=len(c)) :: e3
    e3 = c
  end function e3
  function e4(c, n)
    integer, intent(in) :: n
    character(len=n), intent(in) :: c(:)
    character(len=len(c)) :: e4(size(c))
    e4 = c
  end function e4
end module m7
