! A small particle tracker: derived-type components as actual arguments,
! subscripts, array bounds, DO bounds, operands of logical and relational
! operators, after unary operators and inside parentheses.
module particle_types
  implicit none
  integer, parameter :: name_len = 12
  type grid
    integer :: lo, hi, n
    real :: h
    real, pointer :: cells(:)
  end type grid
  type particle
    character(len=name_len) :: name
    integer :: id, cell
    real :: x, v
    logical :: alive
  end type particle
  type system
    type(grid) :: g
    type(particle) :: ps(4)
    integer :: count
  end type system
end module particle_types

module particle_ops
  use particle_types
  implicit none
contains
  subroutine init_grid(g, lo, hi)
    type(grid), intent(inout) :: g
    integer, intent(in) :: lo, hi
    integer :: i
    g%lo = lo
    g%hi = hi
    g%n = 1 + (g%hi - g%lo)
    g%h = 1.0 / real(g%n)
    allocate(g%cells(g%lo:g%hi))
    do i = g%lo, g%hi
      g%cells(i) = 0.0
    end do
  end subroutine init_grid

  integer function cell_of(g, x)
    type(grid), intent(in) :: g
    real, intent(in) :: x
    cell_of = g%lo + int(x / g%h)
    if (cell_of > g%hi) cell_of = g%hi
    if (g%lo > cell_of) cell_of = g%lo
  end function cell_of

  subroutine deposit(g, p)
    type(grid), intent(inout) :: g
    type(particle), intent(in) :: p
    real :: weights(g%n)
    integer :: k
    weights = 0.0
    k = 1 + (p%cell - g%lo)
    weights(k) = abs(p%v)
    if (.not. p%alive) return
    g%cells(p%cell) = g%cells(p%cell) + weights(1 + p%cell - g%lo)
  end subroutine deposit

  subroutine step(s, dt)
    type(system), intent(inout) :: s
    real, intent(in) :: dt
    integer :: i
    do i = 1, s%count
      if (s%ps(i)%alive .and. (0.0 <= s%ps(i)%x)) then
        s%ps(i)%x = s%ps(i)%x + dt * s%ps(i)%v
        s%ps(i)%cell = cell_of(s%g, s%ps(i)%x)
        call deposit(s%g, s%ps(i))
      end if
      if (1.0 < s%ps(i)%x .or. -s%ps(i)%x > 0.0) s%ps(i)%alive = .false.
    end do
  end subroutine step
end module particle_ops

program tracker
  use particle_types
  use particle_ops
  implicit none
  type(system) :: s
  integer :: i, alive
  real :: total
  call init_grid(s%g, 1, 8)
  s%count = size(s%ps)
  do i = 1, s%count
    s%ps(i)%name = 'p'
    s%ps(i)%id = i
    s%ps(i)%x = 0.1 * real(s%ps(i)%id)
    s%ps(i)%v = 0.05 * (2 - mod(s%ps(i)%id, 3))
    s%ps(i)%alive = .true.
    s%ps(i)%cell = cell_of(s%g, s%ps(i)%x)
  end do
  do i = 1, 10
    call step(s, 0.5 * s%g%h)
  end do
  alive = 0
  total = 0.0
  do i = 1, s%count
    if ((s%ps(i)%alive) .and. .not. (s%ps(i)%name(1:1) /= 'p')) alive = alive + 1
  end do
  do i = s%g%lo, s%g%hi
    total = total + s%g%cells(i)
  end do
  print *, alive, total, s%g%cells(s%g%lo + s%g%n / 2), len_trim(s%ps(1)%name)
  deallocate(s%g%cells)
end program tracker
