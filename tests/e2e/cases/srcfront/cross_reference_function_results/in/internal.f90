module mi
contains
  subroutine outer
    call inner
    print *, twice()
  contains
    subroutine inner
    end subroutine inner
    function twice()
      twice = 2
    end function twice
  end subroutine outer
  subroutine after
    call inner
  end subroutine after
end module mi
subroutine ext
  call inner
  call later
contains
  subroutine inner
  end subroutine inner
  subroutine later
    call inner
  end subroutine later
end subroutine ext
program main
  call inner
  print *, f()
contains
  subroutine inner
  end subroutine inner
  function f()
    f = 1.0
  end function f
end program main
