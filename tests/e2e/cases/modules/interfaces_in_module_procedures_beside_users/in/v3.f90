subroutine user
  use m
end subroutine user
subroutine s(k)
  integer k
end subroutine s
