module ma
  integer :: a = 1
end module ma
module mb
  integer :: b = 2
end module mb
