module counters
  implicit none
  integer :: hits, misses
  common /ctr/ hits, misses
contains
  subroutine bump(n, hit)
    integer, intent(in out) :: n
    logical, intent(in) :: hit
    integer :: hits, misses
    common /ctr/ hits, misses
    n = n + 1
    if (hit) then
      hits = hits + 1
    else
      misses = misses + 1
    end if
  end subroutine bump
end module counters
program count_main
  use counters, only: bump, h => hits
  implicit none
  integer :: n
  n = 0
  h = 0
  call bump(n, .true.)
  print *, n, h
end program count_main
