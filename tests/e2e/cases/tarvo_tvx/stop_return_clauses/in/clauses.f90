subroutine s1(k)
  integer :: k
  if (k < 0) stop
end subroutine s1
subroutine s2(k)
  integer :: k
  if (k < 0) stop 'negative'
end subroutine s2
subroutine s3(k)
  integer :: k
  if (k < 0) stop 2
end subroutine s3
subroutine s4(k)
  integer :: k
  if (k < 0) pause
end subroutine s4
subroutine s5(k)
  integer :: k
  if (k < 0) pause 'x'
end subroutine s5
subroutine s6(k)
  integer :: k
  if (k < 0) return
end subroutine s6
subroutine s7(k, *)
  integer :: k
  if (k < 0) return 1
end subroutine s7
