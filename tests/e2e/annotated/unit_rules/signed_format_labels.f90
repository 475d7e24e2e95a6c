! A format written as a signed integer is no FORMAT label: with either sign
! it is an integer expression, which is no format variable (the message is
! at the "-" of a negation, at the operand that a "+" leaves).
program formats
! expect(13): error: expected a variable
! expect(13): error: expression must be variable of type default integer
  write (*, -1) 'x'
! expect(14): error: expected a variable
! expect(14): error: expression must be variable of type default integer
  write (*, +1) 'x'
! expect(9): error: expected a variable
! expect(9): error: expression must be variable of type default integer
  print -1, 'x'
! expect(16): error: expected a variable
! expect(16): error: expression must be variable of type default integer
  read (5, fmt=-1) n
  write (*, 1) 'x', n
1 format (a, i4)
end program formats
