! Host association into internal procedures and module procedures: a
! variable, a derived type, a procedure and a named constant of the host.
module hm
  implicit none
  integer, parameter :: n = 3
  type pair
    integer :: a, b
  end type pair
  type(pair) :: last
contains
  subroutine store(p)
    type(pair), intent(in) :: p
    last = p
  end subroutine store
  subroutine fill
    type(pair) :: q(n)
    integer :: i
    do i = 1, n
      q(i) = pair(i, 2 * i)
      call store(q(i))
    end do
    call twice(q(1))
  contains
    subroutine twice(p)
      type(pair), intent(inout) :: p
      real :: w(n)
      w = 1.0
      p%a = p%a * 2
      last = p
      call store(p)
      print *, w
    end subroutine twice
  end subroutine fill
end module hm

program hp
  implicit none
  integer, parameter :: m = 2
  type point
    real :: x, y
  end type point
  type(point) :: origin
  real :: scale
  origin = point(0.0, 0.0)
  scale = 2.0
  call shift
  print *, origin, scale, norm()
contains
  subroutine shift
    type(point) :: d(m)
    d = point(1.0, 1.0)
    origin = d(m)
    origin%x = origin%x * scale
  end subroutine shift
  real function norm()
    norm = sqrt(origin%x**2 + origin%y**2)
  end function norm
end program hp
