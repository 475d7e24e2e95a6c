module holl
  character(*), parameter :: h = 5hAB de
end module holl
