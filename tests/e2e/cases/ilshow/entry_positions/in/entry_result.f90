function f(x) result(r)
  real x, r, q
  r = x
  return
  entry g(x) result(q)
  q = 2.0 * x
end function f
