! BLOCK DATA gives values to COMMON only: a value that DATA gives to a
! variable outside COMMON and EQUIVALENCE is ignored, wherever the DATA
! stands; a variable that COMMON or EQUIVALENCE names after its DATA is in
! COMMON all the same.
block data values
! expect(12): warning: DATA initialization of local variable "Z" ignored
integer :: z
! expect(12): warning: DATA initialization of local variable "V" ignored
integer :: v(2)
integer :: a, b, e
data z /1/, v(2) /3/
data a /4/, e /5/
common /c/ a
real :: w
common /d/ w
equivalence (e, w)
data b /6/
common /f/ b
end block data values
