program u
use m
counter = counter + 1
print *, counter
end program u
