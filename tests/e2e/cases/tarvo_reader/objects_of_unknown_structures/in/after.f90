subroutine after
use m
real :: r
allocate (r)
end
