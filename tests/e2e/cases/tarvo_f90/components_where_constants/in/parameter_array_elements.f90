! Elements of array named constants (by the PARAMETER attribute and by the
! PARAMETER statement) are constants: bounds of components, CASE values
! and ranges, values of other named constants; the whole arrays too.
module grids
  implicit none
  integer, dimension(3), parameter :: tgc = (/ 5, 6, 7 /)
  integer :: tgs(3)
  parameter (tgs = (/ 5, 6, 7 /))
  integer, parameter :: e1 = tgc(2), e2 = tgs(3) + 1
  integer, parameter :: k1 = size(tgc), k2 = ubound(tgs, 1), k3 = size(tgs)
  integer, parameter :: u(3) = tgs, v(2) = tgc(1:2)
  type band
    integer, dimension(tgc(1):tgc(2)) :: a
    integer, dimension(tgs(1):tgs(2)) :: b
  end type band
contains
  integer function pick (k)
    integer, intent(in) :: k
    integer :: z(tgs(2))
    z = tgs(1)
    pick = z(1) + e1 + e2 + k1 + k2 + k3 + u(1) + v(1)
    select case (k)
    case (tgc(1))
      pick = 1
    case (tgs(2):tgs(3))
      pick = 2
    case (:tgc(1) - 1)
      pick = 3
    end select
  end function pick
end module grids
