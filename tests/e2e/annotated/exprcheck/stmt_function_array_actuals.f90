! args: -M .
! A statement-function body may pass an array only as a sequence of
! elements: to a function whose dummy is an assumed-shape array it gives
! 571 at the array, wherever the function stands (before the unit, after
! it in the file, or as a module or contained procedure defined after it).
! Passing the array to an explicit-shape dummy, or an element to a scalar
! one, gives nothing. The other argument rules hold there too once the
! procedure is known.
real function before(v)
  real, intent(in) :: v(:)
  before = sum(v)
end function before

subroutine uses_before(a)
  real :: a(3), sf
  interface
    real function before(v)
      real, intent(in) :: v(:)
    end function before
  end interface
! expect(22): error: processing array-valued expressions is not allowed
  sf(x) = x + before(a)
  print *, sf(1.0)
end subroutine uses_before

module later_in_module
contains
  subroutine user(a)
    real :: a(3), sf, sg, sh, si
! expect(23): error: processing array-valued expressions is not allowed
    sf(x) = x + total(a)
    sg(x) = x + fixed(a)
    sh(x) = x + scalar(a(2))
! expect(23): error: incompatible argument for the procedure TOTAL
    si(x) = x + total(1)
    print *, sf(1.0), sg(1.0), sh(1.0), si(1.0)
  end subroutine user
  real function total(v)
    real, intent(in) :: v(:)
    total = sum(v)
  end function total
  real function fixed(v)
    real, intent(in) :: v(3)
    fixed = sum(v)
  end function fixed
  real function scalar(y)
    real, intent(in) :: y
    scalar = y
  end function scalar
end module later_in_module

program contained_later
  real :: b(3) = 1.0
  call inner(b)
contains
  subroutine inner(a)
    real :: a(3), sf, sg
! expect(23): error: processing array-valued expressions is not allowed
    sf(x) = x + whole(a)
    sg(x) = x + part(a)
    print *, sf(1.0), sg(1.0)
  end subroutine inner
  real function whole(v)
    real, intent(in) :: v(:)
    whole = sum(v)
  end function whole
  real function part(v)
    real, intent(in) :: v(3)
    part = sum(v)
  end function part
end program contained_later

subroutine uses_after(a)
  real :: a(3), sf, after
! expect(21): error: processing array-valued expressions is not allowed
  sf(x) = x + after(a)
  print *, sf(1.0)
end subroutine uses_after

real function after(v)
  real, intent(in) :: v(:)
  after = sum(v)
end function after

! Declared EXTERNAL, the name is an external procedure of the unit, not the
! module procedure of the same name; nothing is known of its dummies.
module hides
contains
  subroutine user2(a)
    real :: a(3), sf
    real, external :: summed
    sf(x) = x + summed(a)
    print *, sf(1.0)
  end subroutine user2
  real function summed(v)
    real, intent(in) :: v(:)
    summed = sum(v)
  end function summed
end module hides
