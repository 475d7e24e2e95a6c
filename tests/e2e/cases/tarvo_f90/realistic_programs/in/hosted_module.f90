module hosted_module
  implicit none
  integer, parameter :: nmax = 10
  real :: store(nmax)
  integer :: used
  equivalence (store(1), used)
contains
  subroutine push(x)
    real, intent(in) :: x
    integer :: used
    used = count(store /= 0.0) + 1
    if (used <= nmax) store(used) = x
  end subroutine push
end module hosted_module
program stack_main
  use hosted_module, only: push, stack => store, nmax
  implicit none
  stack = 0.0
  call push(3.0)
  call helper
contains
  subroutine helper
    use hosted_module
    real :: stack(2)
    stack = store(1:2)
    print *, stack, nmax
  end subroutine helper
end program stack_main
