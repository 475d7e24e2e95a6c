allocate(t%a(2))
