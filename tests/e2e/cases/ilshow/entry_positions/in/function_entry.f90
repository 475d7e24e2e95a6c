function f(x)
  real f, g, x
  f = x
  return
  entry g(x)
  g = 2.0 * x
end function f
