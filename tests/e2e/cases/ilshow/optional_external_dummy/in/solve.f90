subroutine solve(n, monitor)
  integer, intent(in) :: n
  external monitor
  optional :: monitor
  if (present(monitor)) call monitor(n)
end subroutine solve
