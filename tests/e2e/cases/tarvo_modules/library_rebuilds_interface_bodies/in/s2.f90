subroutine s2(x, y, n)
  interface
    logical function sel(x, y)
      real :: x, y
    end function sel
  end interface
  real :: x, y; integer :: n
  if (sel(x, y)) n = n + 1
end subroutine s2
