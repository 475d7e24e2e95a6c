subroutine outer (n)
  integer, intent(out) :: n
  integer :: a
  n = 1
  call inner
contains
  subroutine inner
    integer :: b
  end subroutine inner
end subroutine outer
subroutine outer2 (n)
  integer, intent(out) :: n
  integer :: a
  n = = 1
  n = 2
  call inner2
contains
  subroutine inner2
    print *, 'x'
  end subroutine inner2
end subroutine outer2
