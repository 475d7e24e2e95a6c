program u
use m
a(1) = 1
end program u
