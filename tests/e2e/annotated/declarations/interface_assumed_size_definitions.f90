! Interface bodies with assumed-size dummies, and the definitions later in
! the same file: an assumed-size dummy agrees with one of the same rank,
! type and leading extents. An explicit shape, another rank, another type
! or another leading extent is a conflict; each stands beside its valid
! neighbour.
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
  end interface
  real :: a(4)
  a = 0.0
  call same_1(a)
  call same_2(a)
  call same_adj(a, 2)
  call explicit(a)
  call leading(a)
  call rank(a)
  call kind(a)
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
