program q
  integer :: unused
end program q
