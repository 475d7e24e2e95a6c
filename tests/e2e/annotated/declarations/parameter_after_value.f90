! status: 2
! A variable with an initial value cannot become a named constant.
program p
integer :: n = 5
integer :: j
integer :: m
data j /3/
! expect(12): error: initialized entity should not be parameter
parameter (n = 42)
! expect(12): error: initialized entity should not be parameter
parameter (j = 1)
parameter (m = 7)
print *, n, j, m
end program p
