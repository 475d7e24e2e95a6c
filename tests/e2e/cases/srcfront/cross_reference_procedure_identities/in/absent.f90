module m10
contains
  subroutine later()
    call work()
    x = 1
    include 'absent.inc'
  contains
    subroutine work()
    end subroutine work
  end subroutine later
end module m10
