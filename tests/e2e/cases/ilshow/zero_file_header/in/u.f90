program u
use m
end program u
