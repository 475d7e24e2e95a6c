program u
use m
type(pair) :: q
call s1(q)
call s2(q)
end program u
