program geometry_main
  use shapes
  use io_utils, only: write_polygon, centroid, read_points
  implicit none
  type(scene) :: s
  type(point) :: sq(4), tri(3), c
  type(point), pointer :: p0
  integer :: index, size, len, data, type, n, ierr, unit
  real(dp) :: total, scale
  logical :: exists
  character(len=64) :: fname

  sq = (/ point(0.0_dp, 0.0_dp), point(1.0_dp, 0.0_dp), &
          point(1.0_dp, 1.0_dp), point(0.0_dp, 1.0_dp) /)
  tri(1) = point(0.0_dp, 0.0_dp); tri(2) = point(2.0_dp, 0.0_dp); tri(3) = point(0.0_dp, 2.0_dp)
  s%parts(1) = new_polygon(sq, 'square')
  s%parts(2) = new_polygon(tri, 'triangle')
  s%count = 2
  total = 0.0_dp
  scale = 2.0_dp
  sum_up: do index = 1, s%count
     total = total + area(s%parts(index))*scale
     call write_polygon(6, s%parts(index))
  end do sum_up
  size = s%parts(1)%n; len = 3; data = 4; type = size + len + data
  p0 => first_vertex(s%parts(2))
  c = centroid(s%parts(1))
  print *, total, type, p0%x, c%x, s%parts(2)%v(2)%x, &
       s%parts(1)%name(1:3)
  fname = 'points.dat'
  inquire (file=fname, exist=exists)
  if (exists) then
     unit = 20
     open (unit=unit, file=fname, status='old', action='read')
     call read_points(unit, sq, n, ierr)
     close (unit)
     chk: if (ierr /= 0) then
        print *, 'read error', ierr
     else if (n > 0) then chk
        print *, n, ' points'
     end if chk
  end if
end program geometry_main
