subroutine s5(x, n)
  interface
    logical function sel(a, b, c, d, e)
      real :: a, b, c, d, e
    end function sel
  end interface
  real :: x; integer :: n
  if (sel(x, x, x, x, x)) n = n + 1
end subroutine s5
