! A dummy argument of an ENTRY statement whose attributes were given before
! the ENTRY, in any order and over several statements: it keeps every one
! of them, OPTIONAL among them, whichever statement made the name a
! variable first.
subroutine optional_then_intent(x)
  real, intent(in) :: x
  real :: lo
  optional :: lo
  intent(out) :: lo
  real, save :: keep = 0.0
  keep = x
  return
entry get1(lo)
  if (present(lo)) lo = keep
end subroutine optional_then_intent

subroutine optional_then_dimension(x)
  real, intent(in) :: x
  real :: lo
  optional :: lo
  dimension :: lo(3)
  real, save :: keep = 0.0
  keep = x
  return
entry get2(lo)
  if (present(lo)) lo = keep
end subroutine optional_then_dimension

subroutine typed_optional_then_intent(x)
  real, intent(in) :: x
  real, optional :: lo
  intent(out) :: lo
  real, save :: keep = 0.0
  keep = x
  return
entry get3(lo)
  if (present(lo)) lo = keep
end subroutine typed_optional_then_intent

subroutine optional_alone(x)
  real, intent(in) :: x
  real :: lo
  optional :: lo
  real, save :: keep = 0.0
  keep = x
  return
entry get4(lo)
  if (present(lo)) lo = keep
end subroutine optional_alone

subroutine intent_then_optional(x)
  real, intent(in) :: x
  real :: lo
  intent(out) :: lo
  optional :: lo
  real, save :: keep = 0.0
  keep = x
  return
entry get5(lo)
  if (present(lo)) lo = keep
end subroutine intent_then_optional

subroutine optional_dimension_intent(x)
  real, intent(in) :: x
  optional :: lo, hi
  dimension :: lo(2)
  intent(inout) :: lo
  real :: lo, hi
  intent(out) :: hi
  real, save :: keep = 0.0
  keep = x
  return
entry get6(hi, lo)
  if (present(lo)) lo = lo + keep
  if (present(hi)) hi = keep
end subroutine optional_dimension_intent

function first(x)
  real :: first, second
  real, intent(in) :: x
  real :: lo
  optional :: lo
  intent(in) :: lo
  first = x
  return
entry second(lo)
  second = 0.0
  if (present(lo)) second = lo
end function first

! Without OPTIONAL the dummy is not optional, whatever came before.
subroutine intent_alone(x)
  real, intent(in) :: x
  real :: lo
  dimension :: lo(3)
  intent(out) :: lo
  real, save :: keep = 0.0
  keep = x
  return
entry get7(lo)
! expect(15): error: symbol "LO" is not OPTIONAL
  if (present(lo)) lo = keep
end subroutine intent_alone
