module me3
  integer :: count = 0
  interface clear
    module procedure reset
  end interface
contains
  subroutine tick
    count = count + 1
    return
    entry reset
    count = 0
  end subroutine tick
end module me3
