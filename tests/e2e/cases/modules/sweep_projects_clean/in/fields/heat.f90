module heat_sources
  use phys_constants, only: dp
  implicit none
contains
  real(dp) function gauss(x, y)
    real(dp), intent(in) :: x, y
    gauss = exp(-((x - 0.5_dp)**2 + (y - 0.5_dp)**2)/0.01_dp)
  end function gauss
end module heat_sources

program heat
  use phys_constants, only: dp, init_constants, c => c_light, iwork, first_flag, flags
  use grid_mod
  use heat_sources
  implicit none
  type(grid) :: g, h
  real(dp), allocatable :: lap(:,:)
  real(dp) :: dx(2), total
  integer :: step, n
  n = 21
  call init_constants()
  g = make_grid(n, n, 1.0_dp, 1.0_dp)
  h = make_grid(n, n, 2.0_dp, 2.0_dp)
  call fill(g, gauss)
  call fill(h, 1.0_dp)
  allocate(lap(n, n))
  if (g == h .and. same_shape(g, h)) print *, 'same shape'
  if (g .eq. h) print *, 'equal via .eq.'
  dx = grid_spacing(g)
  do step = 1, 5
     call laplacian(g, lap)
     call advance(step)
  end do
  total = grid_norm(g) + grid_norm(g, 1) + grid_norm(g, 0)
  print *, total, c, iwork(1), first_flag, flags(2:)
contains
  subroutine advance(k)
    integer, intent(in) :: k
    integer :: n
    real(dp) :: total
    n = k
    total = sum(lap) * dx(1)
    if (mod(n, 2) == 0) print *, 'step', n, total
  end subroutine advance
end program heat
