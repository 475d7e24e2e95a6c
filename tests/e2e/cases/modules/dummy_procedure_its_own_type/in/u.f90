program u
use m
call s(t)
end program u
