module m3
contains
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
  subroutine first()
    call work()
    print *, calc(2.0)
  end subroutine first
end module m3
