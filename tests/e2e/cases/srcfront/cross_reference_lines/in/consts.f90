program consts
  integer, parameter :: n = 2, m = n + 1
  integer :: w(n, m)
  character(*), parameter :: c = 'done'
  data w / n*1, 4*m /
  print *, w(n, m)
  stop c
end program
