subroutine ext()
  call work()
contains
  subroutine inner()
    call work()
  end subroutine inner
end subroutine ext
program main
  call work()
  call inner()
contains
  subroutine inner()
    call work()
  end subroutine inner
  subroutine work()
  end subroutine work
end program main
