subroutine s(a)
  integer a
  a = 1
  entry t(a)
  a = 2
end subroutine s
program p
  call t(3)
end program p
