! Generics named like one of their module procedures, and like an ENTRY.
module m
  interface one
    module procedure one, one_of
  end interface one
contains
  function one()
    real :: one
    one = 0.0
  end function one
  function one_of(i)
    integer :: i, one_of
    one_of = i
  end function one_of
end module m
module me
  integer :: calls = 0
  interface start
    module procedure start
  end interface start
contains
  subroutine init()
    calls = 0
    return
  entry start()
    calls = calls + 1
  end subroutine init
end module me
program q
  use m
  use me
  call init()
  call start()
  print *, one(), one(2), calls
end program q
