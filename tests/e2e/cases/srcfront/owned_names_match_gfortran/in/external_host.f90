! External procedures as hosts, with and without IMPLICIT NONE.
subroutine smooth(v, n)
  implicit none
  integer, intent(in) :: n
  real, intent(inout) :: v(n)
  real :: w(n)
  w = v
  call average()
  call report()
contains
  ! Under the host's IMPLICIT NONE these names are typed by this
  ! procedure's own IMPLICIT statement and are its own.
  subroutine average()
    implicit integer (i-k)
    do k = 2, n
      v(k) = 0.5 * (w(k - 1) + w(k))
    end do
    i = n
    j = i / 2
    print *, v(j)
  end subroutine average
  ! Passed alone as actual arguments: still this procedure's own.
  subroutine report()
    implicit integer (m), real (s)
    real :: mean
    m = n
    s = sum(v)
    call tell(m)
    print *, mean(s, m)
  end subroutine report
end subroutine smooth

! A function without IMPLICIT NONE: its result and the names it uses
! itself are the host's in its internal procedures, under their IMPLICIT
! NONE too; the other names are the internal procedures' own.
real function mean(total, count)
  integer, intent(in) :: count
  calls = calls + 1
  call settle()
  call trace()
contains
  subroutine settle()
    mean = total / count
    calls = calls + 0.5
    read (*, *) extra
    call tell(nint(extra))
  end subroutine settle
  subroutine trace()
    implicit none
    print *, calls, mean
  end subroutine trace
end function mean

subroutine tell(k)
  integer, intent(in) :: k
  print *, k
end subroutine tell
