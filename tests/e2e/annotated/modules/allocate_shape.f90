! status: 2
! An array is allocated with one bound pair for each of its dimensions.
program p
real, pointer :: x(:)
real, allocatable :: y(:, :)
real, pointer :: z
! expect(10): error: the number of shape specification must be equal rank array
allocate(x)
! expect(10): error: the number of shape specification must be equal rank array
allocate(y)
allocate(x(3), y(2, 4), z)
end program p
