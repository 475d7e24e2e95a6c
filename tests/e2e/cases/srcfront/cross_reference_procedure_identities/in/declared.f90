module m8
contains
  subroutine first()
    external work
    call work()
  end subroutine first
  subroutine second()
    interface
      subroutine work()
      end subroutine work
    end interface
    call work()
  end subroutine second
  subroutine later()
    call work()
  contains
    subroutine work()
    end subroutine work
  end subroutine later
end module m8
