! ENTRY in a module function under the module's IMPLICIT NONE: the entry
! takes the type declared for its name in the function's specification
! part, or that of its RESULT variable, which may be declared before the
! ENTRY statement.
module geom
  implicit none
contains
  function area(r)
    real :: area, circum
    real, intent(in) :: r
    area = 3.14159 * r * r
    return
  entry circum(r)
    circum = 2.0 * 3.14159 * r
  end function area

  function f(r) result(res)
    real :: res, res2
    real, intent(in) :: r
    res = r
    return
  entry g(r) result(res2)
    res2 = -r
  end function f

  function h(k) result(hr)
    integer :: hr, k
    hr = k
    return
! expect(9): error: identifier "UNTYPED" has not been explicitly typed
  entry untyped(k)
    untyped = -k
  end function h

  function p(k) result(pr)
    integer :: pr, k, m
    pr = k
    return
! expect(21): error: declaration conflicts with previous specifications
  entry q(m) result(k)
    pr = m
  end function p
end module geom

program use_geom
  use geom
  implicit none
  print *, area(1.0), circum(1.0), f(2.0), g(2.0)
end program use_geom
! status: 2
