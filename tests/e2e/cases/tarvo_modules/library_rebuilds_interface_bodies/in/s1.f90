subroutine s1(x, n)
  interface
    logical function sel(x)
      real :: x
    end function sel
  end interface
  real :: x; integer :: n
  if (sel(x)) n = n + 1
end subroutine s1
