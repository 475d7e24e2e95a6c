subroutine s(k)
  integer k
end subroutine s
program p
  use m
end program p
