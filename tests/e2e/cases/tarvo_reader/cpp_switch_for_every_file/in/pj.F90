program pj
#ifdef WIDE
  integer :: n
#else
  real :: n
#endif
  n = 1
  print *, n
end program pj
