subroutine n1(k)
  integer :: k
  if (k < 0) then
    stop 'negative'
  end if
end subroutine n1
subroutine n2(k)
  integer :: k
  pause
  stop 3
end subroutine n2
subroutine n3(k)
  integer :: k, istop
  istop = k
  if (istop > 0) &
    Stop
end subroutine n3
subroutine n4(k)
  integer :: k
  if (k) 10, 20, 20
10 stop
20 return
end subroutine n4
