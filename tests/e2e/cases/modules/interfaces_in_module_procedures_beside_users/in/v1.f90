program p
  use m
end program p
subroutine s(k)
  integer k
end subroutine s
