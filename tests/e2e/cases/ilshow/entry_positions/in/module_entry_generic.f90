module m
  interface gen
    module procedure t
  end interface
contains
  subroutine s(a)
    integer a
    a = 1
    entry t(a)
    a = 2
  end subroutine s
end module m
