! Attribute conflicts of declarations: a conflicting requested attribute is
! dropped, an attribute given twice is refused.
module decl_attrs
  integer, pointer :: p
! expect(13): error: pointer entity should not be target
  target :: p
! expect(24): error: explicit shape array entity should not be allocatable
  real, allocatable :: a(10)
! expect(3): error: attribute specifier appears repeatedly
  real, save, save :: s
! expect(9): error: an attribute specifier expected
  real, volatile :: v
! expect(30): error: external entity should not be pointer
  real, external, pointer :: f
  real, pointer, dimension(:) :: list
  real, allocatable :: grid(:,:)
end module decl_attrs
subroutine intents(x, y, z)
  real :: x, y
  intent(in) :: x
! expect(18): error: entity "X" declared intent attributed repeatedly
  intent(out) :: x
! expect(35): error: intent attributed entity should not be pointer
  real, intent(inout), pointer :: z
! expect(11): error: entity "Y" declared type supplied repeatedly
! expect(11): error: type declaration conflicts with the implied type
  real :: y
  y = x + z
end subroutine intents
subroutine outside
! expect(12): error: access specifier or statement may appear only in scoping union of a module
  integer, public :: i
  integer :: k
  common /c/ k
! expect(12): error: declaration conflicts with previous specifications
  external k
  i = k
end subroutine outside
