subroutine s1(k)
  integer :: k
  k = 1
  return
contains
  subroutine i1
  end subroutine i1
end subroutine s1
subroutine s2(k)
  integer :: k
  stop
contains
  subroutine i2
  end subroutine i2
end subroutine s2
subroutine s3(k)
  integer :: k
  if (k > 0) return
contains
  subroutine i3
  end subroutine i3
end subroutine s3
program p
  integer :: n
  n = 1
contains
end program p
