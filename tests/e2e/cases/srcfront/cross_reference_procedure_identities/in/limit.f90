module m9
contains
  subroutine later()
    call work()
    x = 1
    print *, (1
  contains
    subroutine work()
    end subroutine work
  end subroutine later
end module m9
