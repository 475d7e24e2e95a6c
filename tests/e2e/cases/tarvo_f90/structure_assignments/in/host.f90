module vecs
  implicit none
  type vec
    real :: v(3)
  end type vec
  type(vec) :: zero
contains
  subroutine clear(a)
    type(vec), intent(out) :: a
    a = zero
    call inner
  contains
    subroutine inner
      type(vec) :: t
      t = a
      a = t
      zero = t
    end subroutine inner
  end subroutine clear
end module vecs
program hosts
  use vecs
  implicit none
  type pair
    integer :: i, j
  end type pair
  type(pair) :: p
  type(vec) :: w
  w = zero
  call sub
  call shadow
  print *, p%i, w%v
contains
  subroutine sub
    type(pair) :: q
    type(vec) :: u
    q = p
    p = q
    u = w
    w = u
    p = pair(1, 2)
  end subroutine sub
  subroutine shadow
    type pair
      integer :: i, j
    end type pair
    type(pair) :: q
    q = p
  end subroutine shadow
end program hosts
