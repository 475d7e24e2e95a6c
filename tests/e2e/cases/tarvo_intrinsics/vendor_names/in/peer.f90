! MY_PROCESSOR: the calling peer's number under Digital UNIX.
program peer
  implicit none
  integer me
  me = my_processor()
  print *, me
end program peer
