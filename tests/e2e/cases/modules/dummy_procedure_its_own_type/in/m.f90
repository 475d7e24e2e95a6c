module m
contains
subroutine s(f)
  interface
    subroutine f(g)
      interface
        subroutine g()
        end subroutine g
      end interface
    end subroutine f
  end interface
end subroutine s
subroutine t(g)
  interface
    subroutine g()
    end subroutine g
  end interface
end subroutine t
end module m
