! Structure constructors as DATA values.
program p
  type t
    real x
  end type
  type pt
    real :: x, y
  end type
  type(t) :: y
  type(pt) :: o
  data y /t(1.0)/
  data o /pt(1.0, 2.0)/
  print *, y%x, o%x, o%y
end
