subroutine defs(u, q)
  integer :: u, ios, j, v(4), t
  real, pointer :: q(:)
  logical :: there
  data (v(j), j = 1, 4) / 4*0 /
  read (u, *, iostat=ios) (v(j), j = 1, t)
  inquire (unit=u, exist=there)
  allocate (q(v(1)), stat=ios)
  nullify (q)
  assign 20 to t
  go to t
20 deallocate (q)
  v = (/ (j, j = 1, 4) /)
end subroutine
