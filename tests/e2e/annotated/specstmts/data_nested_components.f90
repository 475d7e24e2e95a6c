! DATA on parts of nested components: overlap is decided by the storage the
! parts occupy, with component arrays laid out at their full size.
subroutine nested
  type inner
    integer :: a(2)
    real :: r
  end type inner
  type outer
    type(inner) :: t1(2)
  end type outer
  type(outer) :: x(3), y(3)
  data x(2)%t1(2)%r / 1.0 /
  data x(2)%t1(1)%a / 1, 2 /
  data x(3)%t1(1)%a(2), x(1)%t1(2)%r / 7, 2.0 /
  data y(2)%t1(1)%a / 1, 2 /
! expect(26): error: multiple DATA initialization of storage for "Y"
  data y(2)%t1(1)%a(2) / 5 /
  print *, x(2)%t1(2)%r, x(3)%t1(1)%a, y(2)%t1(1)%a
end subroutine nested
! status: 2
