subroutine total(a)
  real :: a(3)
  s = 0.0
  call acc
  print *, s
contains
  subroutine acc
    do i = 1, 3
      s = s + a(i)
    end do
  end subroutine acc
end subroutine total
