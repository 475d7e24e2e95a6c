module m
contains
  subroutine u
    call t(4)
  end subroutine u
  subroutine s(a)
    integer a
    a = 1
    entry t(a)
    a = 2
  end subroutine s
end module m
