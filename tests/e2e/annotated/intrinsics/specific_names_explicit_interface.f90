! A specific intrinsic passed to a dummy procedure with an explicit
! interface is the procedure its name denotes: DCOS takes and returns
! DOUBLE PRECISION, ALOG default REAL, IABS default INTEGER, CSIN default
! COMPLEX, IDNINT a DOUBLE PRECISION argument and a default INTEGER result,
! DPROD default REAL arguments and a DOUBLE PRECISION result. Each is
! accepted where the interface says so (also with REAL(KIND=2) and without
! INTENT), and refused where the kinds differ: an argument's kind with
! "characteristics not the same", the result's kind, which decides whether
! the actual agrees with the dummy at all, with "incompatible argument".
module integrators
  implicit none
contains
  double precision function quad(f, a)
    interface
      function f(x)
        double precision, intent(in) :: x
        double precision :: f
      end function f
    end interface
    double precision, intent(in) :: a
    quad = f(a)
  end function quad

  function quad_kind(f, a)
    real(kind=2) :: quad_kind
    interface
      function f(x)
        real(kind=2) :: x
        real(kind=2) :: f
      end function f
    end interface
    real(kind=2), intent(in) :: a
    quad_kind = f(a)
  end function quad_kind

  double precision function quad2(f, a, b)
    interface
      function f(x, y)
        double precision, intent(in) :: x, y
        double precision :: f
      end function f
    end interface
    double precision, intent(in) :: a, b
    quad2 = f(a, b)
  end function quad2

  integer function round(f, a)
    interface
      integer function f(x)
        double precision, intent(in) :: x
      end function f
    end interface
    double precision, intent(in) :: a
    round = f(a)
  end function round

  double precision function from_real(f, a)
    interface
      double precision function f(x)
        real, intent(in) :: x
      end function f
    end interface
    real, intent(in) :: a
    from_real = f(a)
  end function from_real

  double precision function product2(f, a, b)
    interface
      double precision function f(x, y)
        real, intent(in) :: x, y
      end function f
    end interface
    real, intent(in) :: a, b
    product2 = f(a, b)
  end function product2

  real function squad(f, a)
    interface
      real function f(x)
        real, intent(in) :: x
      end function f
    end interface
    real, intent(in) :: a
    squad = f(a)
  end function squad

  real function squad2(f, a, b)
    interface
      real function f(x, y)
        real, intent(in) :: x, y
      end function f
    end interface
    real, intent(in) :: a, b
    squad2 = f(a, b)
  end function squad2

  integer function iuse(f, i)
    interface
      integer function f(k)
        integer, intent(in) :: k
      end function f
    end interface
    integer, intent(in) :: i
    iuse = f(i)
  end function iuse

  integer function iuse2(f, i, j)
    interface
      integer function f(k, l)
        integer, intent(in) :: k, l
      end function f
    end interface
    integer, intent(in) :: i, j
    iuse2 = f(i, j)
  end function iuse2

  real function modulus(f, z)
    interface
      real function f(w)
        complex, intent(in) :: w
      end function f
    end interface
    complex, intent(in) :: z
    modulus = f(z)
  end function modulus

  complex function cuse(f, z)
    interface
      complex function f(w)
        complex, intent(in) :: w
      end function f
    end interface
    complex, intent(in) :: z
    cuse = f(z)
  end function cuse
end module integrators

program passes
  use integrators
  implicit none
  intrinsic dabs, dacos, dasin, datan, dcos, dcosh, dexp, dlog, dlog10
  intrinsic dsin, dsinh, dsqrt, dtan, dtanh, dint, dnint
  intrinsic datan2, ddim, dsign, dmod, idnint, dprod
  intrinsic alog, alog10, cos, sqrt, amod, iabs, idim, isign
  intrinsic cabs, ccos, cexp, clog, csin, csqrt
  double precision :: r
  real :: s
  integer :: i
  complex :: z
  ! The D-specifics: one argument, two arguments, REAL(KIND=2).
  r = quad(dabs, 0.5d0) + quad(dacos, 0.5d0) + quad(dasin, 0.5d0)
  r = quad(datan, 0.5d0) + quad(dcos, 0.5d0) + quad(dcosh, 0.5d0)
  r = quad(dexp, 0.5d0) + quad(dlog, 0.5d0) + quad(dlog10, 0.5d0)
  r = quad(dsin, 0.5d0) + quad(dsinh, 0.5d0) + quad(dsqrt, 0.5d0)
  r = quad(dtan, 0.5d0) + quad(dtanh, 0.5d0)
  r = quad(dint, 0.5d0) + quad(dnint, 0.5d0)
  r = quad_kind(dsin, 0.5d0) + quad_kind(dexp, 0.5d0) + quad_kind(dsqrt, 0.5d0)
  r = quad2(datan2, 0.5d0, 1.0d0) + quad2(ddim, 0.5d0, 1.0d0)
  r = quad2(dsign, 0.5d0, 1.0d0) + quad2(dmod, 0.5d0, 1.0d0)
  i = round(idnint, 0.5d0)
  r = product2(dprod, 0.5, 2.0)
  ! The default-kind specifics.
  s = squad(alog, 0.5) + squad(alog10, 0.5) + squad(cos, 0.5)
  s = squad2(amod, 0.5, 2.0)
  i = iuse(iabs, -3) + iuse2(idim, 3, 1) + iuse2(isign, 3, -1)
  s = modulus(cabs, (1.0, 1.0))
  z = cuse(ccos, z) + cuse(cexp, z) + cuse(clog, z) + cuse(csin, z) + cuse(csqrt, z)
  ! Kinds that differ from those the name fixes.
! expect(13): error: incompatible argument for the procedure SQUAD
  s = squad(dcos, 0.5)
! expect(12): error: incompatible argument for the procedure QUAD
  r = quad(alog, 0.5d0)
! expect(12): error: incompatible argument for the procedure QUAD
  r = quad(cos, 0.5d0)
! expect(17): error: incompatible argument for the procedure QUAD_KIND
  r = quad_kind(sqrt, 0.5d0)
! expect(14): error: incompatible argument for the procedure SQUAD2
  s = squad2(dmod, 0.5, 2.0)
! expect(12): error: characteristics not the same as those of the dummy procedure
  i = iuse(idnint, 1)
! expect(13): error: characteristics not the same as those of the dummy procedure
  i = round(iabs, 0.5d0)
! expect(13): error: characteristics not the same as those of the dummy procedure
  r = quad2(dprod, 0.5d0, 1.0d0)
! expect(17): error: characteristics not the same as those of the dummy procedure
  r = from_real(dcos, 0.5)
! expect(17): error: characteristics not the same as those of the dummy procedure
  r = from_real(dsqrt, 0.5)
! expect(15): error: incompatible argument for the procedure MODULUS
  s = modulus(csqrt, (1.0, 1.0))
end program passes
