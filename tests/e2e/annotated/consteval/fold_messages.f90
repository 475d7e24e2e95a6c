! The messages of constant folding, each at the operation or argument that
! fails, followed by the one for the expression that is then not constant.
program fold_messages
  implicit none
  integer, parameter :: big = 2147483647
  integer, parameter :: a(3) = (/ 10, 20, 30 /)
! expect(30): error: integer operation result is out of range
! expect(30): error: must be an initialization expression
  integer, parameter :: e1 = big + 1
! expect(30): error: integer operation result is out of range
! expect(30): error: must be an initialization expression
  integer, parameter :: e2 = 65536 * 32768
! expect(31): error: integer operation result is out of range
! expect(31): error: must be an initialization expression
  integer, parameter :: e3 = (-big - 1) / (-1)
! expect(30): error: division by zero
! expect(30): error: must be an initialization expression
  integer, parameter :: e4 = 7 / 0
! expect(30): error: zero raised to a nonpositive power is undefined
! expect(30): error: must be an initialization expression
  integer, parameter :: e5 = 0 ** 0
! expect(37): error: division by zero
! expect(30): error: must be an initialization expression
  integer, parameter :: e6 = mod(5, 0)
! expect(39): error: argument value out of bit size of integer
! expect(30): error: must be an initialization expression
  integer, parameter :: e7 = ishft(1, 33)
! expect(42): error: argument must not be negative
! expect(30): error: must be an initialization expression
  integer, parameter :: e8 = ibits(1, 0, -1)
! expect(41): error: argument value out of bit size of integer
! expect(30): error: must be an initialization expression
  integer, parameter :: e9 = ibclr(1_1, 16)
! expect(33): error: subscript out of range
! expect(31): error: must be an initialization expression
  integer, parameter :: e10 = a(4)
! expect(48): error: subscript out of range
  character(len=*), parameter :: e11 = 'abc'(2:4)
! expect(40): error: stride value must not be zero
  integer, parameter :: e12(3) = a(1:3:0)
! expect(28): error: zero raised to a nonpositive power is undefined
! expect(28): error: must be an initialization expression
  real, parameter :: e14 = 0.0 ** 0
! expect(31): error: division by zero
! expect(31): error: must be an initialization expression
  complex, parameter :: e15 = (1.0, 0.0) / (0.0, 0.0)
! expect(53): error: argument must not be negative
! expect(40): error: must be an initialization expression
  character(len=*), parameter :: e16 = repeat('ab', -1)
end program fold_messages
! status: 2
