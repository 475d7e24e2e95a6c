! args: -M .
! An interface block of a module procedure, or of a procedure contained in
! one, names module procedures of the module: defined before it, or after
! it; an internal procedure of a program names one its host has by USE.
! A name that no module procedure of the module ever takes is still not
! declared.
module scaling
  implicit none
contains
  real function twice(x)
    real, intent(in) :: x
    twice = 2.0 * x
  end function twice
  subroutine report()
    print *, thrice(1)
  end subroutine report
  subroutine user()
    interface scaled
      module procedure twice, thrice
    end interface
    print *, scaled(1.5), scaled(2)
    call deeper()
  contains
    subroutine deeper()
      interface tripled
        module procedure thrice
      end interface
      print *, tripled(4), thrice(5)
    end subroutine deeper
  end subroutine user
  subroutine missing()
    interface lost
! expect(24): error: module procedure "NEVER_DEFINED" is referenced but not declared
      module procedure never_defined
    end interface
  end subroutine missing
  integer function thrice(i)
    integer, intent(in) :: i
    thrice = 3 * i
  end function thrice
end module scaling

program scale_all
  use scaling
  implicit none
  call inner()
contains
  subroutine inner()
    interface doubled
      module procedure twice
    end interface
    print *, doubled(2.5)
  end subroutine inner
end program scale_all
