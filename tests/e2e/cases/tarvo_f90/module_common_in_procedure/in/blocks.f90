module blocks
  implicit none
  real :: z0, z1
  common /z/ z0, z1
contains
  subroutine reset
    real :: z0, z1
    common /z/ z0, z1
    z0 = 1.0
    z1 = z0
  end subroutine reset
  subroutine twice_in_block
    real :: a, b
    common /w/ a, b
    common /w/ a
    a = 0.0
    b = a
  end subroutine twice_in_block
end module blocks
