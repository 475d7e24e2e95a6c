! A comma after DO without a label.
program p
  integer :: i
  do, i = 1, 2
    print *, i
  end do
end
