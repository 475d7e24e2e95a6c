program v
real :: x = 1.5
print *, x
end program v
