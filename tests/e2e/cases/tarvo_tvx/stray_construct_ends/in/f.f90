subroutine f(x)
  do
    x = x - 1
    if (x < 0) exit
    else
  end do
end
