module shared_state
  implicit none
  integer :: counts(4), total
  real :: weights(4), first_weight
  equivalence (weights(1), first_weight)
  common /tally/ counts, total
  save /tally/
end module shared_state
subroutine record_count(k)
  use shared_state, only: counts, total
  implicit none
  integer, intent(in) :: k
  counts(k) = counts(k) + 1
  total = total + 1
end subroutine record_count
subroutine set_weights
  use shared_state, only: weights, w1 => first_weight
  implicit none
  weights = 0.25
  w1 = 0.5
  print *, weights
end subroutine set_weights
program tally_main
  use shared_state, only: total, n => counts
  implicit none
  n = 0
  total = 0
  call record_count(2)
  call set_weights
  print *, n, total
end program tally_main
