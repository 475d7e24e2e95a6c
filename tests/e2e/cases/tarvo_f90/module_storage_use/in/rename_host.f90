module m3
  integer :: c(4)
end module m3
program p
  use m3, only: cc => c
  cc = 3
  call s
contains
  subroutine s
    use m3
    print *, c
  end subroutine s
end program p
