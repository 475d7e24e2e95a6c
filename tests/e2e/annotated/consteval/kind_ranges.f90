! A constant converted to a kind that cannot hold its value is an error: an
! INTEGER of kind 1 holds -32768 .. 32767, a REAL of kind 1 no value beyond
! its HUGE. The constant keeps one value everywhere it is used. A BOZ
! constant in DATA is a bit pattern and takes the low bits it gives.
program ranges
  integer, parameter :: short = 1, single = 1
! expect(41): error: integer constant is too large
  integer(kind=short), parameter :: k = 70000
  integer(kind=short), parameter :: top = 32767, bottom = -32768
! expect(44): error: integer constant is too large
  integer(kind=short), parameter :: over = 32768
! expect(47): error: integer constant is too large
  integer(kind=short), parameter :: product = 200*200
! An element its kind cannot hold makes the list no constant, as an
! arithmetic fault does.
! expect(47): error: integer constant is too large
! expect(47): error: must be an initialization expression
  integer(kind=short), parameter :: pair(2) = (/ 1, 40000 /)
! expect(28): error: floating constant is out of range
  real(kind=single) :: x = 1.0d300
! expect(31): error: floating constant is out of range
  complex(kind=single) :: z = (1.0d0, 1.0d300)
  real(kind=single) :: tiny_value = 1.0d-300
  real(kind=single), parameter :: big = 3.0d38
  integer(kind=short) :: i2, m2(2)
  integer :: j
  real :: a(top)
  data i2 / z'FFFF' /, m2 / 32767, o'177777' /
! expect(7): error: integer constant is too large
  j = int(70000.0, kind=short)
  j = top + bottom
  print *, k, over, product, pair, x, z, tiny_value, big, i2, m2, j, a(1)
end program ranges
