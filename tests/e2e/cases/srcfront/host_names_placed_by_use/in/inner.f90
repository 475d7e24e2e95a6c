module mp
contains
  subroutine outer
    j = 1
    call inner
    print *, j
  contains
    subroutine inner
      j = j + 1
    end subroutine inner
  end subroutine outer
end module mp
program q
  implicit none
  real :: x
  integer :: n, k
  x = 1.0
  n = 0
  k = 0
  call b
  call c
  print *, x, n, k
contains
  subroutine b
    read (*, *) n
    print *, (k, k = 1, 2)
  end subroutine b
  subroutine c
    real :: x
    x = 3.0
    print *, x
  end subroutine c
end program q
