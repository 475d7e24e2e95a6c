module mq
  integer :: q = 2
end module mq
program p
  include 'none.h'
end program p
