module m
  real :: v = 1.5
contains
  subroutine s0()
    k = 1
    call work(k)
    v = 2.5
  end subroutine s0
  subroutine s1()
    call work(k)
    y = f(k)
  end subroutine s1
  subroutine s2()
    call take(q)
  contains
    subroutine t()
      call work(j)
      print *, q
    end subroutine t
  end subroutine s2
  subroutine s3()
    call pass(r)
  end subroutine s3
  subroutine r()
  end subroutine r
end module m
