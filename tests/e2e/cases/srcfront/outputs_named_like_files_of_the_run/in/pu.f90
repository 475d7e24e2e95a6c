module mq
  use ma
  integer :: q = 2
end module mq
