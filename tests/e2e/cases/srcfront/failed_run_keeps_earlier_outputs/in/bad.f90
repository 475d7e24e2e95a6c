module mq
  integer :: q = 99999999999
end module mq
