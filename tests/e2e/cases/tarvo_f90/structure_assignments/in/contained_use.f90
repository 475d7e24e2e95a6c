module usedtypes
  implicit none
  type u
    sequence
    integer :: i
  end type u
  type v
    integer :: i
  end type v
  type(u) :: mu
  type(v) :: mv
  real :: mr
end module usedtypes
program contained_use
  implicit none
  type t
    sequence
    integer :: i
  end type t
  type w
    integer :: i
  end type w
  type(t) :: ht
  type(w) :: hw
  real :: r
  ht%i = 1
  hw%i = 1
  r = 1.0
  call inner
  print *, ht, hw, r
contains
  subroutine inner
    use usedtypes, only: t => u, w => v, mu, mv, r => mr
    type(t) :: x
    type(w) :: y
    x = mu
    y = mv
    x = ht
    y = hw
    r = 2.0
    mu = t(3)
    mv = w(4)
    print *, x, y
  end subroutine inner
end program contained_use
