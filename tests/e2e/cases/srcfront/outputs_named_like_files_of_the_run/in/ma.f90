module ma
  integer :: a = 1
end module ma
