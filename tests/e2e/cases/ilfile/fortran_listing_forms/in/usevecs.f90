program usevecs
  use vecs, only: vec, operator(+), assignment(=)
  implicit none
  type(vec) :: u, v
  u = 1.0
  v = u + vec(2.0, 3.0)
  print *, v%x, v%y
end program usevecs
