module legacy_kinds
  implicit none
  integer, parameter :: wp = selected_real_kind(12)
end module legacy_kinds

subroutine old_style(n, a, total)
  use legacy_kinds
  implicit real(kind=wp) (a-h, o-z)
  dimension a(n)
  total = 0
  do 10 i = 1, n
     total = total + a(i)
10 continue
end subroutine old_style

program main
  use norms_b
  use legacy_kinds, only: wp
  implicit none
  real(dp) :: v(3), m(2,2), mi(2,2), t
  type(word) :: w1, w2, w3
  character(len=40) :: s
  intrinsic dsin
  integer :: k
  v = (/ 3.0_dp, 4.0_dp, 0.0_dp /)
  m = reshape((/ 1.0_dp, 2.0_dp, 3.0_dp, 4.0_dp /), (/ 2, 2 /))
  mi = .inv. m
  print *, norm(v), norm(m), norm(mi), .inv. 4.0_dp
  w1 = word('hello'); w2 = word(' world')
  w3 = w1 // w2
  s = w3
  if (w1 < w2) print *, trim(s)
  call old_style(3, v, t)
  print *, t, apply(dsin, 0.5_dp), apply(dsin, 0.5_dp, 2)
  k = 0
  do while (k < 10)
     k = k + 3
     if (k > 7) exit
  end do
  select case (s(1:1))
  case ('a', 'e', 'i':'k')
     print *, 'vowel-ish'
  case default
     print *, k
  end select
contains
  function apply(f, x, times) result(y)
    interface
       function f(x)
         use legacy_kinds, only: wp
         real(wp) :: f
         real(wp), intent(in) :: x
       end function f
    end interface
    real(dp), intent(in) :: x
    integer, intent(in), optional :: times
    real(dp) :: y
    integer :: i, n
    n = 1
    if (present(times)) n = times
    y = x
    do i = 1, n
       y = f(y)
    end do
  end function apply
end program main
