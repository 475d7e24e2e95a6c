! KIND of a result typed in front of FUNCTION is the kind written there: a
! dummy declared with it takes no argument of another kind.
module plain_kinds
contains
  real(2) function grow(x)
    real(kind(grow)), intent(in) :: x
    grow = x + 1
  end function grow
end module plain_kinds

program use_kinds
  use plain_kinds
  real(1) :: narrow
  real(2) :: g
  narrow = 1
! expect(12): error: incompatible argument for the procedure GROW
  g = grow(narrow)
  print *, g
end program use_kinds
