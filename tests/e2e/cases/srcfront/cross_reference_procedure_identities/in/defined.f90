module m4
contains
  subroutine first()
    call work()
    print *, calc(1.0)
  end subroutine first
  subroutine later()
  contains
    subroutine work()
    end subroutine work
    function calc(x)
      calc = x
    end function calc
    subroutine user()
      call work()
      print *, calc(2.0)
    end subroutine user
  end subroutine later
end module m4
