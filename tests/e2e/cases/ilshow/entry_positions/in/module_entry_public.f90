module m
  private
  public :: t
contains
  subroutine s(a)
    integer a
    a = 1
    entry t(a)
    a = 2
  end subroutine s
end module m
