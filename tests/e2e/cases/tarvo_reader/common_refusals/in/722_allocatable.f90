! An ALLOCATABLE array cannot be in COMMON; an array of explicit shape can.
subroutine s
  real, allocatable :: a(:)
  real :: c(10)
  common /b/ c
  common /d/ a
end subroutine s
