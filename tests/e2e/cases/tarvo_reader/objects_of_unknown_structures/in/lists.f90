subroutine lists
use m
real :: r
allocate (v%a(10), r)
deallocate (v%a, r)
nullify (v%p, r)
end
