module io_utils
  use shapes, only: pt => point, polygon, dp
  implicit none
  character(len=*), parameter :: fmt_pt = '(2(f8.3,1x))'
contains
  subroutine write_polygon(unit, p)
    integer, intent(in) :: unit
    type(polygon), intent(in) :: p
    integer :: i
    write (unit, '(a,": ",i0," vertices")') trim(p%name), p%n
    do i = 1, p%n
       write (unit, fmt_pt) p%v(i)
    end do
  end subroutine write_polygon

  function centroid(p) result(c)
    type(polygon), intent(in) :: p
    type(pt) :: c
    c = pt(sum(p%v%x)/p%n, sum(p%v%y)/p%n)
  end function centroid

  subroutine read_points(unit, pts, n, ierr)
    integer, intent(in) :: unit
    type(pt), intent(out) :: pts(:)
    integer, intent(out) :: n, ierr
    real(dp) :: x, y
    character(len=132) :: line
    n = 0
    ierr = 0
    rewind (unit)
    do
       read (unit, '(a)', iostat=ierr) line
       if (ierr /= 0) exit
       if (line(1:1) == '#' .or. len_trim(line) == 0) cycle
       read (line, *, iostat=ierr) x, y
       if (ierr /= 0) then
          backspace (unit)
          exit
       end if
       n = n + 1
       if (n > size(pts)) exit
       pts(n) = pt(x, y)
    end do
    if (ierr < 0) ierr = 0
  end subroutine read_points
end module io_utils
