module m7
  interface
    subroutine s7(k)
      integer k
    end subroutine s7
  end interface
end module m7
program p
  use m7
  call s7(1)
end program p
subroutine s7(k)
  integer k
end subroutine s7
