module refused
  implicit none
  integer, dimension(3), parameter :: tgc = (/ 5, 6, 7 /)
  integer :: tgs(3)
  parameter (tgs = (/ 5, 6, 7 /))
  integer :: n = 1
  type stopwatch
    integer :: few(5)
    real :: t0
  end type stopwatch
  type outer
    type(stopwatch) :: w
  end type outer
  type band
    integer, dimension(tgc(n):tgc(2)) :: a
  end type band
  type pq
50  real :: x
50  real :: y
  end type pq
  type node
    integer :: val
  end type node
  type box
    type(node) :: nd
  end type box
contains
  subroutine s1 (st, o, b, ip, k, a)
    type(stopwatch), intent(out) :: st
    type(outer), intent(out) :: o
    type(box), intent(in) :: b
    integer, pointer :: ip
    integer, intent(in) :: k
    real, intent(in) :: a(3)
    call date_and_time (values=st%few)
    call cpu_time (o%w)
    ip => b%nd%val
    select case (k)
    case (tgc(k))
    end select
    tgs(1) = 3
    if ((a) > 0.0) st%t0 = 1.0
  end subroutine s1
end module refused
