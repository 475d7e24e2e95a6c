! The discrete Fourier transform of a real sequence in double precision,
! with the power, the phase and the dominant term of its spectrum, and a
! program that uses them.
module spectra
  implicit none
  private
  integer, parameter, public :: dp = kind(1.0d0)
  integer, parameter, public :: wp = selected_real_kind(p=15)
  real(dp), parameter :: pi = 3.14159265358979323846_dp
  public :: dft, power, phases, dominant, normalise, rotate

contains

  function dft(x) result(c)
    real(dp), intent(in) :: x(:)
    complex(dp) :: c(size(x))
    integer :: j, m, n
    n = size(x)
    do m = 1, n
      c(m) = (0.0_dp, 0.0_dp)
      do j = 1, n
        c(m) = c(m) + x(j) * exp(cmplx(0.0_dp, -2.0_dp * pi * (j - 1) * (m - 1) / n, kind=dp))
      end do
    end do
  end function dft

  function power(c) result(p)
    complex(dp), intent(in) :: c(:)
    real(dp) :: p(size(c))
    p = real(c * conjg(c))
    p = max(p, abs(c)**2, 0.0_dp)
  end function power

  function phases(c) result(ph)
    complex(dp), intent(in) :: c(:)
    real(dp) :: ph(size(c))
    ph = atan2(aimag(c), real(c))
  end function phases

  integer function dominant(c)
    complex(dp), intent(in) :: c(:)
    real(dp) :: best
    integer :: m
    best = -1.0_dp
    dominant = 1
    do m = 1, size(c)
      if (abs(c(m)) > best) then
        best = max(best, abs(c(m)), sqrt(real(c(m))**2 + aimag(c(m))**2))
        dominant = m
      end if
    end do
  end function dominant

  subroutine normalise(c, scale)
    complex(dp), intent(inout) :: c(:)
    real(dp), intent(out) :: scale
    scale = sqrt(real(dot_product(c, c)))
    scale = max(scale, maxval(abs(c)), abs(sum(c)) / size(c), tiny(scale))
    c = c / cmplx(scale, 0.0_dp, kind=dp)
  end subroutine normalise

  ! Turns each term by an angle given in the working precision.
  subroutine rotate(c, angle)
    complex(dp), intent(inout) :: c(:)
    real(wp), intent(in) :: angle
    complex(wp) :: turn
    turn = cmplx(cos(angle), sin(angle), kind=wp)
    c = c * cmplx(real(turn), aimag(turn), kind=dp)
    c = conjg(conjg(c) * exp(cmplx(0.0_dp, real(angle, dp), kind=dp)))
  end subroutine rotate

end module spectra

program spectrum
  use spectra
  implicit none
  real(dp) :: x(8), scale
  complex(dp), allocatable :: c(:)
  integer :: i
  x = (/ (sin(2.0_dp * i) + 0.5_dp * cos(3.0_dp * i), i = 1, 8) /)
  allocate (c(size(x)))
  c = dft(x)
  call normalise(c, scale)
  call rotate(c, 0.25_wp)
  print *, dominant(c), maxval(power(c)), sum(phases(c)), scale
  deallocate (c)
end program spectrum
