! A pointer set by "=>" whose association status ASSOCIATED reads.
program p
  real, target :: a
  real, pointer :: q
  a = 1.0
  q => a
  print *, associated(q, a)
end
