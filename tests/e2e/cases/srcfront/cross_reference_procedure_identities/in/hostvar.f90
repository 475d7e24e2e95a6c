module m6
  real :: work
  real :: calc(3)
contains
  subroutine first()
    work = 1.0
    calc(1) = 2.0
  end subroutine first
  subroutine later()
    call work()
    print *, calc(1.0)
  contains
    subroutine work()
    end subroutine work
    function calc(x)
      calc = x
    end function calc
  end subroutine later
end module m6
