! The kind or length in front of FUNCTION may come from a module the function
! itself uses: it is read when the function's specification part is complete.
module kinds
  integer, parameter :: wp = kind(1.0d0)
  integer, parameter :: namelen = 12
end module kinds

real(wp) function twice(x)
  use kinds
  real(wp) :: x
  twice = 2.0_wp * x
end function twice

character(namelen) function label()
  use kinds
  label = 'sample'
end function label

character*(namelen) function label2(k)
  use kinds, only: namelen
  integer k
  label2 = repeat('x', k)
end function label2

complex(kind=wp) function rot(z)
  use kinds
  implicit none
  complex(wp), intent(in) :: z
  rot = z * (0.0_wp, 1.0_wp)
end function rot

module user
contains
  real(wp) function half(x)
    use kinds
    real(wp), intent(in) :: x
    half = x / 2
  end function half
end module user

program p
  use kinds
  use user
  implicit none
  interface
    real(wp) function twice(x)
      use kinds
      real(wp) :: x
    end function twice
  end interface
  real(wp) :: y
  y = half(twice(1.0_wp))
  print *, y, inner(2)
contains
  integer(kind(namelen)) function inner(i)
    integer, intent(in) :: i
    inner = i + namelen
  end function inner
end program p

! A name the function neither declares nor uses is still no kind.
! expect(6): error: must be an initialization expression
real(nokind) function bad(x)
  real x
  bad = x
end function bad

! Typed in front of FUNCTION and again inside: reported where the type in
! front of FUNCTION is settled.
! expect(19): error: entity "TWICE2" declared type supplied repeatedly
real(wp) function twice2(x)
  use kinds
  real(wp) :: x
  real(wp) :: twice2
  twice2 = x
end function twice2

! With RESULT the name that takes the type is the result's.
! expect(36): error: entity "R" declared type supplied repeatedly
real(wp) function twice3(x) result(r)
  use kinds
  real(wp) :: x
  real(wp) :: r
  r = x
end function twice3
! status: 2
