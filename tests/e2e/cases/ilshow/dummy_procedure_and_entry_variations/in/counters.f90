module counters
  implicit none
  integer :: count = 0
contains
  subroutine tick
    count = count + 1
    return
    entry reset
    count = 0
  end subroutine tick
  integer function next_value()
    integer :: current_value
    count = count + 1
    next_value = count
    return
    entry current_value()
    current_value = count
  end function next_value
end module counters
