module m7
  use lib
contains
  subroutine first()
    call work()
  end subroutine first
  subroutine later()
    call work()
  contains
    subroutine work()
    end subroutine work
  end subroutine later
end module m7
