module e1
  implicit none
  integer :: v1 = 1, v2 = 2, dup = 3
  real :: r1(4) = 0.0
  integer, parameter :: k1 = 7
  interface gen
    module procedure gi, gr
  end interface gen
contains
  integer function gi(i)
    integer, intent(in) :: i
    gi = i + v1
  end function gi
  real function gr(r)
    real, intent(in) :: r
    gr = r + v2
  end function gr
  subroutine plain_sub(x)
    integer, intent(inout) :: x
    x = x + k1
  end subroutine plain_sub
end module e1
module e2
  implicit none
  integer :: dup = 4, only2 = 5
end module e2
module e3
  use e1
  public
  integer :: w3 = 3
contains
  subroutine s3(x)
    integer, intent(out) :: x
    x = v2 + w3 + gen(1)
  end subroutine s3
end module e3
module e4
  use e3
  private
  public :: w3, v1, s3, gen
  integer :: w4 = 4
end module e4
subroutine d1(v1, k1)
  use e1
  integer :: v1, k1
  v1 = k1
end subroutine d1
function v2()
  use e1
  integer :: v2
  v2 = 1
end function v2
program main
  use e2
  use e1
  use e4, only: w3
  implicit none
  integer :: n, dup2
  real :: rr
  namelist /nl/ n, v1
  data n /3/
  n = dup + only2 + gen(n) + k1
  rr = gen(r1(2))
  call plain_sub(n)
  dup2 = dup
  read (*, nml=nl)
  print *, n, rr, dup2, w3
  call inner
contains
  subroutine inner
    integer :: v2
    interface
      subroutine ext(a)
        use e1, only: k1
        integer :: a(k1)
      end subroutine ext
    end interface
    v2 = v1 + k1
    print *, v2, only2
  end subroutine inner
end program main
subroutine user4
  use e4
  integer :: m
  call s3(m)
  print *, w3 + v1 + gen(2), w4, v2
end subroutine user4
subroutine user3
  use e3
  use e4
  print *, w3, v1, v2, k1, gen(1.0)
end subroutine user3
