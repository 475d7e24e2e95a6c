module m2
contains
  subroutine first()
    print *, work(1.0)
  end subroutine first
  subroutine later()
    print *, work(2.0)
  contains
    function work(x)
      work = x
    end function work
    subroutine user()
      print *, work(3.0)
    end subroutine user
  end subroutine later
end module m2
