! Procedures named like an entity of their host: each hides the host's
! entity in the unit that contains it, and only there.
module mm
  implicit none
  integer :: sub2
  real :: table(3)
contains
  subroutine sub1
    call sub2
    call table(2)
  contains
    subroutine sub2
      print *, 'internal sub2'
    end subroutine sub2
    subroutine table(n)
      integer, intent(in) :: n
      print *, n
    end subroutine table
  end subroutine sub1
  subroutine sub3
    sub2 = 1
    table = 2.0
    print *, sub2 + 1, table
  end subroutine sub3
end module mm

module init
  implicit none
contains
  subroutine setup
    call init
  contains
    subroutine init
      print *, 'internal init'
    end subroutine init
  end subroutine setup
end module init

program hosted
  use mm
  use init
  implicit none
  integer, parameter :: limit = 4
  integer :: count
  sub2 = 3
  count = limit
  call sub1
  call setup
  call run
  print *, sub2, count
contains
  subroutine run
    call count
    call limit
  end subroutine run
end program hosted

subroutine count
  print *, 'external count'
end subroutine count

subroutine limit
  print *, 'external limit'
end subroutine limit
