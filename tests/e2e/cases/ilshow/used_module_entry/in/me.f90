module me
  integer :: count
contains
  subroutine tick
    count = count + 1
    return
    entry reset
    count = 0
  end subroutine tick
end module me
