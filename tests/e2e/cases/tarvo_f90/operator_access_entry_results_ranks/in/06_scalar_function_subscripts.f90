module picks
  implicit none
contains
  integer function kf(n)
    integer, intent(in) :: n
    kf = n + 1
  end function kf
  subroutine fill(n)
    integer, intent(in) :: n
    real :: a(10), b(10), c(10, 10, 10), v(10)
    integer, external :: ke
    integer :: kx
    external kx
    b = 1.0
    c = 2.0
    a(kf(n)) = b
    a(ke(n)) = b
    a(kx(n)) = b
    v = c(kf(n), :, :)
    v = c(ke(n), :, :)
    v = c(:, kx(n), :)
    a(kf(n)) = b(kf(n))
    v = c(kf(n), kx(n), :)
    print *, a, v
  end subroutine fill
end module picks
