! Lengths of the texts the reports write.
module text_sizes
  implicit none
  integer, parameter :: n = 7
end module text_sizes
