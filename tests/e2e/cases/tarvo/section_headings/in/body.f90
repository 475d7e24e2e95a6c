subroutine host (f, n)
  interface
    function f (x)
      integer*3 x
      real :: f
    end function f
  end interface
  integer, intent(out) :: n
  n = = 1
end subroutine host
