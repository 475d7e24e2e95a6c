! args: -M .
! A statement-function body may call a function that its host contains, or
! that the module of its host defines, further on: the name is that
! procedure, as it is in the executable part, also when an intrinsic has the
! same name, and the argument rules hold as when the procedure stands first.
! A name declared EXTERNAL, or given a type, in the host cannot also be a
! procedure the host contains: the FUNCTION statement conflicts.
subroutine twice(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g, t
  g(t) = 2.0 * h(t)
  y = g(x)
contains
  real function h(u)
    real, intent(in) :: u
    h = u + 1.0
  end function h
end subroutine twice

! One contained function in two statement functions, the second also calling
! the first, a third calling the second; and in the executable part.
subroutine chained(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g1, g2, g3, t
  g1(t) = half(t)
  g2(t) = half(t) + g1(t)
  g3(t) = g2(t) * 2.0
  y = g1(x) + g2(x) + g3(x) + half(x)
contains
  real function half(u)
    real, intent(in) :: u
    half = u / 2.0
  end function half
end subroutine chained

! Called in the executable part only, before CONTAINS.
subroutine plain(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  y = inc(x)
contains
  real function inc(u)
    real, intent(in) :: u
    inc = u + 1.0
  end function inc
end subroutine plain

! A contained function named like an intrinsic is that function.
subroutine own_dim(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g, t
  g(t) = 2.0 * dim(t)
  y = g(x)
contains
  real function dim(u)
    real, intent(in) :: u
    dim = u - 1.0
  end function dim
end subroutine own_dim

! Module procedures defined after the one whose statement function calls
! them, and a function contained in a module procedure.
module shapes
  implicit none
  integer, parameter :: wp = kind(1.0d0)
  type :: box
    real(wp) :: side
  end type box
contains
  subroutine measure(b, r)
    type(box), intent(in) :: b
    real(wp), intent(out) :: r
    real(wp) :: sf, sg, s
    sf(s) = s + area(s)
    sg(s) = sf(s) * scaled(s, 2)
    r = sg(b%side)
  end subroutine measure
  subroutine local(a, r)
    real(wp), intent(in) :: a
    real(wp), intent(out) :: r
    real(wp) :: sf, s
    sf(s) = s + own(s)
    r = sf(a)
  contains
    real(wp) function own(v)
      real(wp), intent(in) :: v
      own = v * v
    end function own
  end subroutine local
  real(wp) function area(s)
    real(wp), intent(in) :: s
    area = s * s
  end function area
  real(wp) function scaled(s, k)
    real(wp), intent(in) :: s
    integer, intent(in) :: k
    scaled = s * real(k, wp)
  end function scaled
end module shapes

! A module procedure that a generic interface and a defined operator name
! before it is defined, called by its own name, through the generic and
! through the operator.
module norms
  implicit none
  type :: vec
    real :: x, y
  end type vec
  interface norm
    module procedure norm_r, norm_v
  end interface
  interface operator(.dot.)
    module procedure dot_v
  end interface
contains
  subroutine report(a0, v, w, d)
    real, intent(in) :: a0
    type(vec), intent(in) :: v, w
    real, intent(out) :: d
    real :: sf, sg, sh, a
    sf(a) = norm_r(a) + 1.0
    sg(a) = norm(a) * norm(v)
    sh(a) = a + (v .dot. w)
    d = sf(a0) + sg(a0) + sh(a0)
  end subroutine report
  real function norm_r(r)
    real, intent(in) :: r
    norm_r = abs(r)
  end function norm_r
  real function norm_v(v)
    type(vec), intent(in) :: v
    norm_v = sqrt(v%x**2 + v%y**2)
  end function norm_v
  real function dot_v(v, w)
    type(vec), intent(in) :: v, w
    dot_v = v%x*w%x + v%y*w%y
  end function dot_v
end module norms

! The same wrong argument gives the same message whether the module
! procedure stands before the statement function or after it.
module order
  implicit none
contains
  real function early(u)
    real, intent(in) :: u
    early = u
  end function early
  subroutine user(y)
    real, intent(out) :: y
    real :: sa, sb, t
! expect(23): error: incompatible argument for the procedure EARLY
    sa(t) = t + early(1)
! expect(22): error: incompatible argument for the procedure LATE
    sb(t) = t + late(1)
    y = sa(1.0) + sb(1.0)
  end subroutine user
  real function late(u)
    real, intent(in) :: u
    late = u
  end function late
end module order

subroutine declared_external(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g, t
  external hx
  g(t) = 2.0 * hx(t)
  y = g(x)
contains
! expect(17): error: declaration conflicts with previous specifications
  real function hx(u)
    real, intent(in) :: u
    hx = u + 1.0
  end function hx
end subroutine declared_external

subroutine typed_before(x, y)
  real, intent(in) :: x
  real, intent(out) :: y
  real :: g, t, ht
  g(t) = 2.0 * ht(t)
  y = g(x)
contains
! expect(17): error: declaration conflicts with previous specifications
  real function ht(u)
    real, intent(in) :: u
    ht = u + 1.0
  end function ht
end subroutine typed_before

! The argument rules of the contained function, checked in the body.
subroutine wrong_arguments(a, y)
  real, intent(in) :: a(3)
  real, intent(out) :: y
  real :: g1, g2, g3, g4, t
! expect(20): error: incompatible argument for the procedure NEXT
  g1(t) = t + next(1)
! expect(20): error: processing array-valued expressions is not allowed
  g2(t) = t + sum3(a)
! expect(15): error: too few arguments for the procedure PAIR
  g3(t) = t + pair(t)
! Called nowhere, it is checked all the same.
! expect(3): warning: statement function "G4" declared and never referenced
! expect(20): error: incompatible argument for the procedure NEXT
  g4(t) = t + next(2)
  y = g1(1.0) + g2(1.0) + g3(1.0)
contains
  real function next(u)
    real, intent(in) :: u
    next = u + 1.0
  end function next
  real function sum3(v)
    real, intent(in) :: v(:)
    sum3 = sum(v)
  end function sum3
  real function pair(u, v)
    real, intent(in) :: u, v
    pair = u + v
  end function pair
end subroutine wrong_arguments
