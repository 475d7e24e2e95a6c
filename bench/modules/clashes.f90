module ma
  implicit none
  integer :: shared_name = 1, only_a = 2
  real :: arr(5)
  common /cb/ c1, c2
  real :: c1, c2
  integer, private :: secret_a
  interface gen
    module procedure gen_int
  end interface gen
contains
  subroutine gen_int(i)
    integer, intent(inout) :: i
    i = i + secret_a
  end subroutine gen_int
end module ma
module mb
  implicit none
  integer :: shared_name = 3, only_b
  interface gen
    module procedure gen_real
  end interface gen
contains
  subroutine gen_real(r)
    real, intent(inout) :: r
    r = r * 2.0
  end subroutine gen_real
end module mb
module mc
  use ma, renamed_a => only_a
  use mb, only: gen, only_b
  private :: arr
end module mc
subroutine clash1
  use ma
  use mb
  integer :: k
  k = shared_name
  real :: only_a
  only_a = 1.0
end subroutine clash1
subroutine clash2
  use mc
  integer :: j
  real :: x
  j = renamed_a + only_b
  x = arr(1)
  call gen(j)
  call gen(x)
  print *, only_a, secret_a, c1
end subroutine clash2
subroutine clash3
  use ma, only: nothere, secret_a
  use mb, only: x => shared_name, x => only_b
  print *, x
end subroutine clash3
subroutine clash4
  use nosuchmodule
  use ma, only:
  common /cb/ d1, d2
  print *, d1, shared_name
end subroutine clash4
subroutine clash5
  use ma
  integer :: shared_name
  common /cb/ c1
  equivalence (arr(2), z)
  z = 1.0
  shared_name = 2
end subroutine clash5
program p
  use mc
  implicit none
  integer :: n
  n = renamed_a
  call gen(n)
  call clash1
  call clash2
  call clash3
  call clash4
  call clash5
end program p
