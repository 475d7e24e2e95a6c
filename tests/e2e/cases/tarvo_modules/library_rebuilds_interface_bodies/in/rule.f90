subroutine rule(g, r)
  interface
    function g(n, x)
      integer, intent(in) :: n
      real, intent(in) :: x
      real :: g
    end function g
  end interface
  real, intent(out) :: r
  r = g(1, 1.0)
end subroutine rule
