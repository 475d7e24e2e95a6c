! status: 2
x = 1
end
! expect(0): error: PROGRAM implied, but main program has already been declared
y = 2
end
! expect(9): error: main program has already been declared
program q
end program q
