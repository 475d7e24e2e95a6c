subroutine loops(n)
  integer :: n, i, j
  outer: do i = 1, n
    inner: do j = 1, n
      if (j == i) cycle outer
      if (j > i) exit inner
      if (j < 0) cycle
    end do inner
    if (i == 2) exit outer
  end do outer
  do 10 i = 1, n
    if (i == 3) cycle
    if (i == 4) exit
10 continue
  check: if (n > 0) then
    n = 0
  else check
    n = 1
  end if check
  pick: select case (n)
  case (0) pick
    n = 2
  end select pick
end subroutine
