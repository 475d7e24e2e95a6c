subroutine d1(sel, x, n)
  interface
    logical function sel(x)
      real :: x
    end function sel
  end interface
  real :: x; integer :: n
  if (sel(x)) n = n + 1
end subroutine d1
