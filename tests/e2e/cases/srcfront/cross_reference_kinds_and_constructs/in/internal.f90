subroutine report(text, n)
  character(len=*) :: text
  integer :: n, iu
  character(len=8) :: line, lines(2)
  iu = 6
  write (line, '(i8)') n
  write (line(2:4), '(i3)') n
  write (lines(n), *) n
  write (unit=text, fmt='(a)') line
  write (iu, '(a)') lines(1)
  read (line, '(i8)') n
  call inner
contains
  subroutine inner
    write (line, '(i8)') iu
  end subroutine
end subroutine
subroutine records(k)
  type rec
    character(len=8) :: text
    integer :: unit
  end type
  type(rec) :: r(2)
  integer :: k
  r(k)%unit = 6
  write (r(k)%text(1:4), '(i4)') k
  write (r(k)%unit, *) r(k)%text
end subroutine
