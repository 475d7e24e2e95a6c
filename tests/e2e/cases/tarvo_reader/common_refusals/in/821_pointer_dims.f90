! A POINTER given its shape by the COMMON statement is refused; a pointer
! array declared with its deferred shape may be in COMMON.
subroutine s
  real, pointer :: q(:)
  real, pointer :: p
  common /b/ q
  common /c/ p(10)
end subroutine s
