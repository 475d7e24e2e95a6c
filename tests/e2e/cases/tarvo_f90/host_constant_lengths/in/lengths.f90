program lengths
  implicit none
  integer, parameter :: n = 4, k = kind(1.0)
  character(len=n) :: names(2)
  names = 'ab'
  call first_len(names)
  call first_star
contains
  subroutine first_len(b)
    character(len=n), dimension(:) :: b
    real :: w(n)
    w = 1.0
    print *, b, w
  end subroutine first_len
  subroutine first_star
    character*(n) :: e
    character(n, kind=1) :: f
    real(kind=k) :: r
    e = 'x'
    f = e
    r = 1.0
    print *, e, f, r
  end subroutine first_star
  subroutine unknown_len
    character(len=m) :: g
    g = 'y'
    print *, g
  end subroutine unknown_len
end program lengths
