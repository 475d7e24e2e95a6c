module sensor_buffer
  implicit none
  integer, parameter :: dp = 8, tiny_k = 1, small_k = 2
  real(kind=dp) :: samples(8), newest
  integer(kind=small_k) :: head, stored
  logical(kind=tiny_k) :: full
  equivalence (samples(8), newest)
  common /ring/ head, stored, full
  save
end module sensor_buffer
subroutine push_sample(x)
  use sensor_buffer, only: dp, small_k, buf => samples, head, stored, full
  implicit none
  real(kind=dp), intent(in) :: x
  head = mod(head, 8_small_k) + 1_small_k
  buf(head) = x
  stored = min(stored + 1_small_k, 8_small_k)
  full = stored == 8
end subroutine push_sample
program logger
  use sensor_buffer, only: dp, samples, last => newest, stored, head, is_full => full
  implicit none
  integer :: k
  head = 0
  stored = 0
  is_full = .false.
  samples = 0.0_dp
  do k = 1, 10
    call push_sample(real(k, dp) * 0.5_dp)
  end do
  print *, stored, samples(1:stored), last, is_full
end program logger
