include 'tools.inc'
module shapes
  implicit none
contains
  subroutine bump(n)
    integer, intent(inout) :: n
    n = n + 1
  end subroutine bump
  integer function twice(n)
    integer, intent(in) :: n
    twice = 2 * n
  end function twice
  function half(n) result(h)
    integer, intent(in) :: n
    integer :: h
    h = n / 2
  end function half
  subroutine outer(n)
    integer, intent(inout) :: n
    n = depth(n)
  contains
    integer function depth(m)
      integer, intent(in) :: m
      depth = m - 1
    end function depth
  end subroutine outer
end module shapes
program main
  implicit none
  integer :: k, sq, t
  sq(t) = t * t
  k = sq(3)
  call isub(k)
  k = ifun(k)
contains
  subroutine isub(n)
    integer, intent(inout) :: n
    n = n + 2
  end subroutine isub
  integer function ifun(n)
    integer, intent(in) :: n
    ifun = n + 3
  end function ifun
end program main
subroutine esub(n)
  integer, intent(inout) :: n
  n = 0
end subroutine esub
integer function efun(n)
  integer, intent(in) :: n
  efun = n
  call inner
contains
  subroutine inner
    efun = efun + 1
  end subroutine inner
end function efun
block data bdat
  integer :: c
  common /blk/ c
  data c /1/
end block data bdat
