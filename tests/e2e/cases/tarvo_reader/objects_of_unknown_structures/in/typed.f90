subroutine typed
use m
type(t) :: x
x%a = 1
allocate (x%p)
read (5, *) x%b
end
