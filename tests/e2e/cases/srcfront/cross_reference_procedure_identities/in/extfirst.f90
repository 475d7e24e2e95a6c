module m1
contains
  subroutine first()
    call work()
  end subroutine first
  subroutine later()
    call work()
  contains
    subroutine work()
    end subroutine work
    subroutine user()
      call work()
    end subroutine user
  end subroutine later
  subroutine third()
    call work()
  end subroutine third
end module m1
