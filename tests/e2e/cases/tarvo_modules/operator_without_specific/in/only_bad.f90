subroutine only_bad(p)
  use pts, only: pt, operator(+)
  type(pt), intent(inout) :: p
  p = p + p
  p = p + 2
end subroutine
