! HPF_ALIGNMENT asks about its first argument's mapping, not its value.
subroutine hq(lb)
  integer, intent(out) :: lb(1)
  real :: a(10)
  call hpf_alignment(a, lb)
end subroutine hq
subroutine hqbad(lb, x)
  integer, intent(out) :: lb(1)
  real, intent(out) :: x
  real :: a(10)
  call hpf_alignment(a, lb)
  x = a(1)
end subroutine hqbad
