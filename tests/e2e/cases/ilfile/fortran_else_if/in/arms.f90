program arms
integer :: k
k = 2
! An IF construct with ELSE IF arms and an ELSE.
if (k == 0) then
  k = 10
else if (k == 1) then
  k = 11
else if (k == 2) then
  k = 12
else
  k = 13
end if
! An ELSE whose part is an IF construct and an assignment: nested.
if (k > 20) then
  k = 20
else
  if (k > 5) then
    k = 5
  end if
  k = k + 1
end if
! An ELSE whose part is a labelled IF construct: nested, the label kept.
if (k < 0) then
  k = 0
else
20 if (k > 3) then
    k = 3
  end if
end if
! An ELSE whose whole part is one IF construct: the same Fortran as an
! ELSE IF arm, and the same IL.
if (k == 7) then
  k = 8
else
  if (k == 9) then
    k = 10
  end if
end if
k = 99
end program arms
