! Type-declaration statements, DIMENSION, PARAMETER and initial values.
module decl_stmts
  integer :: i = 1
! expect(13): error: double colon must appear before entity declaration
  integer j = 2
! expect(26): error: expected an "="
  integer, parameter :: n
! expect(9): error: a length specification is not allowed for this data type
  real x*4
  real, dimension(3) :: r3, r4(5)
! expect(3): error: attribute specifier appears repeatedly
  real, dimension(2), dimension(3) :: r5
  dimension :: dd(4)
  real :: dd
  parameter (np = 3, mp = np + 1)
! expect(17): error: expected an "="
  parameter (bad)
  character :: s*4, t*(8)
end module decl_stmts
subroutine saved(x)
  save
! expect(9): error: all variables already have SAVE specification
  real, save :: q
! expect(3): error: attribute specifier appears repeatedly
  real, intent(in), intent(out) :: x
  q = x
end subroutine saved
block data init
  common /blk/ u, v
! expect(9): error: allocatable not allowed
  real, allocatable :: u
! expect(9): error: external not allowed
  real, external :: v
end block data init
