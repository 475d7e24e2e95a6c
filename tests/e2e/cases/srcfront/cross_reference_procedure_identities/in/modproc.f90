module m5
contains
  subroutine first()
    call work()
    print *, calc(1.0)
  end subroutine first
  subroutine later()
    call work()
    print *, calc(2.0)
  contains
    subroutine work()
    end subroutine work
    function calc(x)
      calc = x
    end function calc
  end subroutine later
  subroutine work()
  end subroutine work
  function calc(y)
    calc = y
  end function calc
end module m5
