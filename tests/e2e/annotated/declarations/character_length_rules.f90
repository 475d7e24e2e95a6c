! A CHARACTER length is a specification expression of type INTEGER, under the
! same rules as an array bound: a length of another type, a local variable
! of the unit, or an intrinsic reference a specification expression may not
! hold is reported; dummies, members of named and blank COMMON, named
! constants, host and module entities and inquiries about dummies are lengths.
subroutine lengths(m, s)
  integer :: m
  character(len=*) :: s
  integer :: local
! expect(17): error: must be a specification expression
  character(len=2.9) :: a
! expect(17): error: must be a specification expression
  character(len=.true.) :: b
! expect(17): error: must be a specification expression
  character(len='ab') :: c
! expect(17): error: must be a restricted expression
  character(len=local) :: d
! expect(17): error: must be a restricted expression
  character(len=index('abc', 'b', back=.true.)) :: e
! expect(14): error: must be a restricted expression
  character*(local) :: f
! expect(16): error: must be a specification expression
  character g*(1.5)
! expect(13): error: must be a restricted expression
  real :: r(local)
  a = 'x'; b = 'y'; c = 'z'; d = 'w'; e = 'v'; f = 'u'; g = 't'
  local = m
  r = 0
  s = a // b // c // d // e // f // g
end subroutine lengths

module texts
  integer, parameter :: width = 12
  integer :: current = 5
! expect(17): error: must be a restricted expression
  character(len=current) :: line
contains
  subroutine fill(s)
    character(len=*) :: s
    character(len=current) :: t
    character(len=len(s) + width) :: u
    t = s
    u = s // t
    s = u
  end subroutine fill
end module texts

subroutine valid(n, s)
  integer :: n
  character(len=*) :: s
  common /sizes/ k
  character(len=n) :: a
  character(len=2*n + 1) :: b
  character(len=len(s)) :: c
  character*(k) :: d
  character(len=max(n, 1)) :: e
  a = s; b = s; c = s; d = s; e = s
  s = a // b // c // d // e
end subroutine valid

subroutine from_blank_common
  common nb
  character(len=nb) :: t
  real :: r(nb)
  t = 'a'
  r = 0.0
  print *, t, r
end subroutine from_blank_common

program main
  integer :: n = 4
! expect(17): error: must be a restricted expression
  character(len=n) :: h
  h = 'a'
  print *, h
end program main
