program app
  use strings
  use config, only: load_config, show_config, n => nsteps, get_dt, get_steps, verbose
  implicit none
  character(len=maxlen) :: line, out
  character(len=40) :: fields(maxfields)
  integer :: nf, i, ios, unit
  real :: values(8), dt
  integer :: n_small

  line = '  alpha, beta ,gamma,delta  '
  call split(line, fields, nf, ',')
  do i = 1, nf
     print '(i2,1x,a)', i, trim(to_upper(fields(i)))
  end do
  print *, count_char(line, 'a'), count_char(line, 'abc', .false.)
  out = str_replace('a-b-c', '-', '::')
  print *, trim(out), ' ', trim(join(fields(1:nf), '|'))
  print *, trim_all(line), is_digit('7')
  unit = 10
  open (unit, file='run.nml', status='old', action='read', iostat=ios)
  if (ios == 0) then
     call load_config(unit, ios)
     close (unit)
  end if
  call show_config(6)
  values = (/ (real(i), i = 1, 8) /)
  where (values > 4.0)
     values = values - 4.0
  elsewhere
     values = -values
  end where
  dt = get_dt(2.0)
  n_small = get_steps(0.5)
  print *, values, dt, n_small, n, verbose
  call report()
contains
  subroutine report()
    integer :: n
    character(len=8) :: line
    n = count(values < 0.0)
    line = 'negative'
    print *, line, n
  end subroutine report
end program app
