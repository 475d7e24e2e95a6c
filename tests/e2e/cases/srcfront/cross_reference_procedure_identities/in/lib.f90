module lib
contains
  subroutine work()
  end subroutine work
end module lib
