real(dp) function twice(x)
  use prefixes, only: dp
  real(dp), intent(in) :: x
  twice = 2*x
end function twice
character*(n) function label(k)
  use prefixes, only: n
  integer, intent(in) :: k
  character(len(label)) :: copy
  write (label, '(i10)') k
  copy = label
  label = copy
end function label
program inner
  use prefixes, only: dp
  implicit none
  print *, half(1.0_dp), name(1), three()
contains
  real(kind=dp) function half(x)
    real(dp), intent(in) :: x
    half = x/2
  end function half
  character*10 function name(k)
    integer, intent(in) :: k
    write (name, '(i10)') k
  end function name
  real function three()
    three = 3
  end function three
end program inner
