module n1
  implicit none
  integer, parameter :: wp = kind(1.0)
  real(wp) :: a1 = 1.0, b1
  type t1
    integer :: k
    real(wp) :: r(3)
  end type t1
  interface
    subroutine ext1(x)
      real, intent(in) :: x
    end subroutine ext1
  end interface
end module n1
module n2
  use n1
  implicit none
  type(t1) :: tv2
  real(wp) :: a2
  namelist /nl2/ a1, a2
contains
  function f2(x) result(y)
    real(wp), intent(in) :: x
    real(wp) :: y
    y = x + a1
  end function f2
end module n2
module n3
  use n1, only: wp, t1, a1
  implicit none
  type(t1) :: tv3
  real(wp) :: a3
  integer, pointer :: p3
  integer, target :: q3
contains
  subroutine s3()
    use n2, only: f2
    a3 = f2(a1)
    p3 => q3
  contains
    subroutine inner3()
      a3 = a3 + 1.0
    end subroutine inner3
  end subroutine s3
end module n3
module n4
  use n2
  use n3
  implicit none
  real(wp) :: a4
end module n4
module n5
  use n4, a4_local => a4
  use n2, only: tv2
  implicit none
  private
  public :: a5, s5, a4_local
  real(wp) :: a5
contains
  subroutine s5()
    interface
      function g(x)
        use n1, only: wp
        real(wp) :: g, x
      end function g
    end interface
    a5 = g(a4_local) + tv3%r(1) + tv2%k
    call s3()
  end subroutine s5
end module n5
program nested
  use n5
  use n4, only: b1, nl2, a2
  implicit none
  real :: unused
  call s5()
  read (*, nml=nl2)
  print *, a5, a4_local, b1
contains
  subroutine inside()
    use n1
    type(t1) :: loc
    loc%k = 1
    a1 = b1 + a2
    call ext1(a1)
  end subroutine inside
end program nested
