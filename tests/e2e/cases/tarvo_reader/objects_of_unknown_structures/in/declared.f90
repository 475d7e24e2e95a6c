program declared
real :: t, r
type q
  real, pointer :: a(:)
  integer :: i
end type
type(q) :: y
allocate (t%a(2), r)
deallocate (t%a, r)
nullify (t%a, r)
allocate (y%zz(2), r)
allocate (y%a(2), stat=y%i)
deallocate (y%a, stat=y%i)
nullify (y%a)
read (5, *) t%a, y%zz
read (5, *) y%zz
read (5, *, iostat=y%i) y%a(1)
inquire (5, iostat=t%i)
end
subroutine chain
type inner
  integer :: k
end type
type outer
  type(inner) :: q
end type
type(outer) :: y
read (5, *) y%q%zz
read (5, *) y%q%k
end
