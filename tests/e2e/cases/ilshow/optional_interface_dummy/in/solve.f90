subroutine solve(n, precond)
  integer, intent(in) :: n
  interface
    subroutine precond(k)
      integer, intent(in) :: k
    end subroutine precond
  end interface
  optional :: precond
  if (present(precond)) call precond(n)
end subroutine solve
