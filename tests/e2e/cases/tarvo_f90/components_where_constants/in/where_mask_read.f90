! Masks of WHERE statements and constructs named alone are read: local
! arrays set before, dummy arguments, a section and an array component.
subroutine damp (n, x, y, dm, dk)
  implicit none
  integer, intent(in) :: n
  real, intent(inout) :: x(n), y(n)
  logical, intent(in) :: dm(n), dk(n)
  logical :: m(n), active(n)
  type flags
    logical :: on(4)
  end type flags
  type(flags) :: f
  m = x > 1.0
  active = y > 0.0
  f%on = .true.
  where (m) x = 0.5 * x
  where (active)
    y = 0.5 * y
  end where
  where (dm) x = 0.5 * x
  where (dk(1:n))
    y = 0.5 * y
  elsewhere
    y = 2.0 * y
  end where
  where (f%on) x(1:4) = 1.0
end subroutine damp
