! status: 2
program p
x = 1
! expect(0): error: unexpected end of file
