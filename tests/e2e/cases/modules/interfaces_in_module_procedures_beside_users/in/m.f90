module m
  interface
    subroutine s(k)
      integer k
    end subroutine s
  end interface
end module m
