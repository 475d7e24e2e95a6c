! status: 0
! An assumed-size dummy may be a target.
subroutine s(m, v)
real, target :: m(1:2, *)
real, target :: v(*)
m(1, 1) = 0.
v(1) = 1.
end subroutine s
