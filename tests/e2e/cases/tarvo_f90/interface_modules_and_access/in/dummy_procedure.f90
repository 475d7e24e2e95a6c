! A dummy procedure with an interface body, never referenced.
subroutine stub (n, f)
  implicit none
  integer, intent(in) :: n
  interface
    subroutine f (x)
      real, intent(inout) :: x
    end subroutine
  end interface
  print *, n
end subroutine stub
