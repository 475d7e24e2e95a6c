! A module of text tables: lengths from named constants, dummies, module
! variables inside module procedures and inquiries; loops that read and
! write other variables than their control variable.
module text_tables
  implicit none
  integer, parameter :: name_len = 16, max_rows = 50
  integer :: row_count = 0
  character(len=name_len) :: names(max_rows)
  private :: row_count
  public :: add_name, padded, report
contains
  subroutine add_name(s)
    character(len=*), intent(in) :: s
    character(len=len(s) + 2) :: quoted
    integer :: i
    quoted = '"' // s // '"'
    if (row_count >= max_rows) return
    row_count = row_count + 1
    names(row_count) = quoted
    do i = 1, len(s)
      if (s(i:i) == ' ') exit
    end do
  end subroutine add_name

  function padded(s, width) result(p)
    character(len=*), intent(in) :: s
    integer, intent(in) :: width
    character(len=max(width, len(s))) :: p
    p = s
  end function padded

  subroutine report(unit)
    integer, intent(in) :: unit
    character(len=row_count + 1) :: marks
    integer :: i, k
    marks = repeat('*', len(marks))
    do i = 1, row_count
      k = i
      write (unit, '(a, 1x, a)') trim(names(i)), marks(1:k)
    end do
  end subroutine report
end module text_tables

subroutine read_rows(a, n, m)
  implicit none
  integer, intent(in) :: n, m
  real, intent(out) :: a(n, m)
  integer :: i, j, count
  count = 0
  do j = 1, m
    read (*, *) (a(i, j), i = 1, n)
    do i = 1, n
      count = count + 1
    end do
  end do
  do 20 j = 1, m
    do 10 i = 1, n
      a(i, j) = a(i, j) / real(count)
10  continue
20 continue
end subroutine read_rows
