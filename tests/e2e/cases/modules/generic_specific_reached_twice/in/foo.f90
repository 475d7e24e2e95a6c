module foo
  use bar
  implicit none
contains
  subroutine s(a)
    use bar
    type(t), intent(inout) :: a
    a = a + a
    a = twice(a)
  end subroutine s
end module foo
program main
  use foo
  use bar, only: t, twice
  type(t) :: x
  x%v = 1
  call s(x)
  x = twice(x)
  print *, x%v
end program main
