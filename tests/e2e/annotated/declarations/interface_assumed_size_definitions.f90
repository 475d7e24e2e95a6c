! Interface bodies with assumed-size dummies, and the definitions later in
! the same file: an assumed-size dummy agrees with one of the same rank,
! type and leading extents, whatever the bounds that give those extents
! (and whatever the lower bound of the last dimension). An explicit shape,
! another rank, another type or another leading extent is a conflict, also
! under the same upper bound; each stands beside its valid neighbour.
program p
  implicit none
  interface
     subroutine same_1(x)
       real :: x(*)
     end subroutine same_1
     subroutine same_2(x)
       real :: x(2, *)
     end subroutine same_2
     subroutine same_adj(x, n)
       integer :: n
       real :: x(n, *)
     end subroutine same_adj
     subroutine same_lower_0(x)
       real :: x(0:1, *)
     end subroutine same_lower_0
     subroutine same_lower_5(x)
       real :: x(2, *)
     end subroutine same_lower_5
     subroutine same_lower_2(x)
       real :: x(-1:0, 3, *)
     end subroutine same_lower_2
     subroutine same_last_lower(x)
       real :: x(2, 0:*)
     end subroutine same_last_lower
     subroutine explicit(x)
       real :: x(*)
     end subroutine explicit
     subroutine leading(x)
       real :: x(2, *)
     end subroutine leading
     subroutine rank(x)
       real :: x(*)
     end subroutine rank
     subroutine kind(x)
       real :: x(*)
     end subroutine kind
     subroutine shifted(x)
       real :: x(0:2, *)
     end subroutine shifted
     subroutine lower_wider(x)
       real :: x(2, *)
     end subroutine lower_wider
  end interface
  real :: a(4)
  a = 0.0
  call same_1(a)
  call same_2(a)
  call same_adj(a, 2)
  call same_lower_0(a)
  call same_lower_5(a)
  call same_lower_2(a)
  call same_last_lower(a)
  call explicit(a)
  call leading(a)
  call rank(a)
  call kind(a)
  call shifted(a)
  call lower_wider(a)
end program p

subroutine same_1(x)
  real :: x(*)
  x(1) = 1.0
end subroutine same_1

subroutine same_2(x)
  real :: x(1:2, *)
  x(1, 1) = 1.0
end subroutine same_2

subroutine same_adj(x, n)
  integer :: n
  real :: x(n, *)
  x(1, 1) = 1.0
end subroutine same_adj

subroutine same_lower_0(x)
  real :: x(2, *)
  x(1, 1) = 1.0
end subroutine same_lower_0

subroutine same_lower_5(x)
  real :: x(5:6, *)
  x(5, 1) = 1.0
end subroutine same_lower_5

subroutine same_lower_2(x)
  real :: x(2, 0:2, *)
  x(1, 0, 1) = 1.0
end subroutine same_lower_2

subroutine same_last_lower(x)
  real :: x(2, *)
  x(1, 1) = 1.0
end subroutine same_last_lower

! expect(12): error: parameters conflict with a previous specification of the procedure "EXPLICIT"
subroutine explicit(x)
  real :: x(4)
  x(1) = 1.0
end subroutine explicit

! expect(12): error: parameters conflict with a previous specification of the procedure "LEADING"
subroutine leading(x)
  real :: x(3, *)
  x(1, 1) = 1.0
end subroutine leading

! expect(12): error: parameters conflict with a previous specification of the procedure "RANK"
subroutine rank(x)
  real :: x(2, *)
  x(1, 1) = 1.0
end subroutine rank

! expect(12): error: parameters conflict with a previous specification of the procedure "KIND"
subroutine kind(x)
  integer :: x(*)
  x(1) = 1
end subroutine kind

! expect(12): error: parameters conflict with a previous specification of the procedure "SHIFTED"
subroutine shifted(x)
  real :: x(1:2, *)
  x(1, 1) = 1.0
end subroutine shifted

! expect(12): error: parameters conflict with a previous specification of the procedure "LOWER_WIDER"
subroutine lower_wider(x)
  real :: x(0:2, *)
  x(0, 1) = 1.0
end subroutine lower_wider
