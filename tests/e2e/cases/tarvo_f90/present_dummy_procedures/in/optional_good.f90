subroutine notify(n, mon)
  implicit none
  integer, intent(in) :: n
  external mon
  optional :: mon
  if (present(mon)) call mon(n)
end subroutine notify

subroutine apply(x, f, g)
  implicit none
  real, intent(inout) :: x
  interface
    real function f(t)
      real, intent(in) :: t
    end function f
  end interface
  optional :: f
  real, optional, external :: g
  if (present(f)) x = f(x)
  if (present(g)) x = g(x)
end subroutine apply
