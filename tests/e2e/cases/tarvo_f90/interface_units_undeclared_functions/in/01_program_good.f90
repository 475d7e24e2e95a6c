! The functions of the unit's interface bodies, one of them specific of a
! generic, have the types their bodies give them.
program p
  implicit none
  interface
     subroutine other(k)
       integer, intent(in) :: k
     end subroutine other
     function twice(x)
       real, intent(in) :: x
       real :: twice
     end function twice
  end interface
  interface gen
     function gen_real(x)
       real, intent(in) :: x
       real :: gen_real
     end function gen_real
     function gen_int(k)
       integer, intent(in) :: k
       integer :: gen_int
     end function gen_int
  end interface
  integer :: n
  real :: r
  n = nint(twice(1.0)) + gen(2) + gen_int(3)
  r = gen(1.0) + gen_real(2.0)
  call other(n + nint(r))
end program p
