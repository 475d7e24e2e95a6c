program p
  interface
    subroutine solve(n, monitor)
      integer n
      external monitor
      optional monitor
    end subroutine
  end interface
  call solve(3)
end
