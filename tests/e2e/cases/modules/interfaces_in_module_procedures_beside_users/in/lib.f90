module lib
  interface
    real function f(x)
      real, intent(in) :: x
    end function f
    subroutine t(a, n)
      integer, intent(in) :: n
      real, intent(inout) :: a(n)
    end subroutine t
  end interface
end module lib
