program uz
  use mx
  f = 1.0
  work = f
  print *, f, work
end program uz
