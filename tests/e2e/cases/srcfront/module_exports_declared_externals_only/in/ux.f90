program ux
  use mx
  implicit none
  real :: work
  real :: f(3)
  integer :: deep
  work = 2.0
  f = 1.0
  deep = 5
  call s0
  call later(1)
  call s2
  call ext1
  call ext3(2)
  print *, work, f, deep, ext2(1.0)
end program ux
subroutine work(i)
  print *, i
end subroutine work
function f(x)
  f = x
end function f
subroutine deep(i)
  print *, i
end subroutine deep
subroutine ext1
end subroutine ext1
function ext2(x)
  ext2 = x
end function ext2
subroutine ext3(i)
  print *, i
end subroutine ext3
