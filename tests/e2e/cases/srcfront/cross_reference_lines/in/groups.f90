subroutine groups(x)
  real :: x, y
  namelist /out/ x, y
  sq(y) = y * y
  y = sq(x)
  write (6, nml=out)
end subroutine
