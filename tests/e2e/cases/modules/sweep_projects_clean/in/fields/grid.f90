module grid_mod
  use phys_constants, only: dp, speed => c_light, scratch => work, init_constants
  implicit none
  private
  public :: grid, make_grid, grid_spacing, operator(==), same_shape, &
            laplacian, fill, grid_norm
  type grid
     private
     integer :: nx, ny
     real(dp) :: dx, dy
     real(dp), pointer :: f(:,:)
  end type grid
  interface operator(==)
     module procedure grid_equal
  end interface
  interface same_shape
     module procedure grid_equal
  end interface
  interface fill
     module procedure fill_const, fill_func
  end interface
contains
  function make_grid(nx, ny, lx, ly) result(g)
    integer, intent(in) :: nx, ny
    real(dp), intent(in) :: lx, ly
    type(grid) :: g
    g%nx = nx; g%ny = ny
    g%dx = lx/(nx - 1); g%dy = ly/(ny - 1)
    allocate(g%f(nx, ny))
    g%f = 0.0_dp
  end function make_grid

  function grid_spacing(g) result(h)
    type(grid), intent(in) :: g
    real(dp) :: h(2)
    h = (/ g%dx, g%dy /)
  end function grid_spacing

  logical function grid_equal(a, b)
    type(grid), intent(in) :: a, b
    grid_equal = a%nx == b%nx .and. a%ny == b%ny
  end function grid_equal

  subroutine fill_const(g, v)
    type(grid), intent(inout) :: g
    real(dp), intent(in) :: v
    g%f = v
  end subroutine fill_const

  subroutine fill_func(g, fn)
    type(grid), intent(inout) :: g
    interface
       real(kind(1.0d0)) function fn(x, y)
         real(kind(1.0d0)), intent(in) :: x, y
       end function fn
    end interface
    integer :: i, j
    do j = 1, g%ny
       do i = 1, g%nx
          g%f(i, j) = fn((i-1)*g%dx, (j-1)*g%dy)
       end do
    end do
  end subroutine fill_func

  subroutine laplacian(g, lap)
    type(grid), intent(in) :: g
    real(dp), intent(out) :: lap(:,:)
    integer :: nx, ny
    nx = g%nx; ny = g%ny
    lap = 0.0_dp
    lap(2:nx-1, 2:ny-1) = (g%f(1:nx-2, 2:ny-1) - 2*g%f(2:nx-1, 2:ny-1) + g%f(3:nx, 2:ny-1))/g%dx**2 &
                        + (g%f(2:nx-1, 1:ny-2) - 2*g%f(2:nx-1, 2:ny-1) + g%f(2:nx-1, 3:ny))/g%dy**2
    scratch(1:2) = (/ g%dx, g%dy /)
    if (speed <= 0.0_dp) call init_constants()
  end subroutine laplacian

  real(dp) function grid_norm(g, p)
    type(grid), intent(in) :: g
    integer, intent(in), optional :: p
    integer :: pp
    pp = 2
    if (present(p)) pp = p
    select case (pp)
    case (1)
       grid_norm = sum(abs(g%f))
    case (2)
       grid_norm = sqrt(sum(g%f**2))
    case (:0)
       grid_norm = maxval(abs(g%f))
    case default
       grid_norm = sum(abs(g%f)**pp)**(1.0_dp/pp)
    end select
  end function grid_norm
end module grid_mod
