program p
  use m
  integer :: n = 3
  call s(n)
end program p
subroutine s(k)
  integer k
  k = k + 1
end subroutine s
