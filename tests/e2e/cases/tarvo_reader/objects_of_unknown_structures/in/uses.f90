subroutine uses
use m
real, target :: x
real, pointer :: p
integer :: k
allocate (v%a(10))
allocate (v%s%a(2), w(3)%a(2), stat=v%i)
allocate (v%w(3))
deallocate (v%a, stat=v%i)
nullify (v%p, v%w(1)%b)
v%p => x
p => v%w(1)%b
x = v%w(1)%a(2) + w(1)%s%a(1)
call sub (v%w(1)%a(2), w(2)%s%b)
read (5, *) v%a(1), v%s%b
inquire (5, iostat=v%i)
k = size(v%a) + size(w(1)%s%a, 1)
end
