subroutine acc_reset()
  implicit none
  integer, save :: total = 0
  integer :: k, q
  integer, intent(in) :: m
  intent(in) :: k, q
  total = 0
  undeclared = 1
  return
  entry acc_add(k, m)
  if (present(k)) total = total + k * m
end subroutine acc_reset

subroutine host(x)
  real :: x
  call inner(x)
contains
  subroutine inner(y)
    real :: y
    real, optional :: z
    y = 1.0
  end subroutine inner
end subroutine host
