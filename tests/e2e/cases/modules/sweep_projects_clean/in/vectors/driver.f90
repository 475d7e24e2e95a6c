module callbacks
  use precision
  implicit none
contains
  function cubic(x)
    real(dp) :: cubic
    real(dp), intent(in) :: x
    cubic = x**3 - 2.0_dp*x - 5.0_dp
  end function cubic
  subroutine show(k, x)
    integer, intent(in) :: k
    real(dp), intent(in) :: x
    print '(i4,es14.6)', k, x
  end subroutine show

end module callbacks

program driver
  use precision
  use vec3_mod
  use solvers_if
  use callbacks
  implicit none
  type(vec3) :: u, v, w
  real(dp) :: arr(3), r, ys(101), h
  integer :: it, i
  real(dp) :: poly, t
  poly(t) = t**3 - 2.0_dp*t - 5.0_dp

  u = vec3(1.0_dp, 2.0_dp, 3.0_dp)
  v = 2.0_dp
  w = u + v
  w = add(w, 1.0_dp)
  w = 0.5_dp * w
  w = w * 2.0_dp
  w = scale(3.0_dp, w)
  arr = w
  print *, arr, norm(w), u .dot. v, dot(u, v)
  call bisect(cubic, 2.0_dp, 3.0_dp, default_tol, r, it)
  print *, r, it
  call bisect(cubic, 2.0_dp, 3.0_dp, 1.0e-3_dp, r, it, show)
  h = 1.0_dp/100
  do i = 1, 101
     ys(i) = poly(real(i-1, dp)*h)
  end do
  print *, trapz(ys, h)
  u = zero_vec()
end program driver
