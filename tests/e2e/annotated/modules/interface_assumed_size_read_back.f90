! An interface module for an array library, used in its own file: the USE
! reads the interface bodies back from the module file, and each must be
! the same procedure as the one the module's interface block declared.
! Assumed-size dummies, alone or after explicit or adjustable bounds, and
! assumed-length ones, are the same when read back.
module api
  implicit none
  interface
     subroutine add_many(ich, xs, k)
       integer, intent(in) :: ich, k
       double precision, dimension(*), intent(in) :: xs
     end subroutine add_many
     subroutine add_grid(xs, k)
       integer, intent(in) :: k
       real, intent(inout) :: xs(2, *)
     end subroutine add_grid
     subroutine add_rows(xs, n)
       integer, intent(in) :: n
       real, intent(inout) :: xs(n, 0:*)
     end subroutine add_rows
     subroutine add_names(names, k)
       integer, intent(in) :: k
       character(len=*), intent(in) :: names(*)
     end subroutine add_names
  end interface
end module api

program demo
  use api
  implicit none
  double precision :: buf(10)
  real :: grid(2, 5)
  character(len=4) :: labels(3)
  buf = 1d0
  grid = 0.0
  labels = 'abcd'
  call add_many(3, buf, 10)
  call add_grid(grid, 5)
  call add_rows(grid, 2)
  call add_names(labels, 3)
end program demo

! The definitions in the same file: the same dummies agree; a leading
! extent that differs from the interface body's is a conflict.
subroutine add_many(ich, xs, k)
  integer, intent(in) :: ich, k
  double precision, dimension(*), intent(in) :: xs
  print *, ich, xs(k)
end subroutine add_many

! expect(12): error: parameters conflict with a previous specification of the procedure "ADD_GRID"
subroutine add_grid(xs, k)
  integer, intent(in) :: k
  real, intent(inout) :: xs(3, *)
  xs(1, k) = 1.0
end subroutine add_grid
