program p
  real y, g
  y = g(2.0)
end program p
function f(x)
  real f, g, x
  f = x
  return
  entry g(x)
  g = 2.0 * x
end function f
