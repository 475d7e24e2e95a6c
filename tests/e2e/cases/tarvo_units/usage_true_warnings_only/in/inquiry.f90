! The argument of an inquiry intrinsic is asked for its type, kind, shape,
! length or status, not its value: it is used (no 128, no 124) and needs no
! value (no 126). A DIM argument and the subscripts inside are read.
subroutine inq(n, p, q)
  integer, intent(out) :: n
  real, optional, intent(in) :: p
  real, pointer :: q(:)
  real :: x, a(10)
  real(kind=8) :: d
  integer :: j
  character(len=8) :: c
  real, allocatable :: w(:)
  n = digits(x) + range(d) + kind(j) + len(c) + size(a) + ubound(a, 1)
  n = n + precision(x) + bit_size(j) + maxexponent(d) + radix(x)
  if (present(p)) n = n + 1
  if (associated(q)) n = n + 1
  if (allocated(w)) n = n + 1
  if (huge(x) > tiny(x) .and. epsilon(d) > 0.0d0) n = n + size(shape(a))
end subroutine inq
subroutine inqbad(n)
  integer, intent(out) :: n
  real :: a(10), x
  integer :: d, k
  n = ubound(a, d) + size(a(1:k))
  n = n + int(x) + kind(x)
end subroutine inqbad
