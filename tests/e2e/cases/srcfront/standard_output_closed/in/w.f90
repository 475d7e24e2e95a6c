program w
  integer :: unused
end program w
