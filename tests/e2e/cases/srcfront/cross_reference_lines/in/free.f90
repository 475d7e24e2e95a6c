program free
  include 'decl.inc'
  n = 0
  do i = 1, 3
    n = n + i
  end do
  call show(n)
contains
  subroutine show(k)
    integer :: k
    a(k) = real(k + n)
    print *, a(k)
  end subroutine
end program
