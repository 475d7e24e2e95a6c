recursive subroutine s(a)
  integer a
  a = 1
  call inner
  return
  entry t(a)
  a = 2
contains
  subroutine inner
    call t(5)
  end subroutine inner
end subroutine s
