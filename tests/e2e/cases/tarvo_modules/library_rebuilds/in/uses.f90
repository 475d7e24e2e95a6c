! A module that describes the external TWICE by an interface body.
module outer
  implicit none
  interface
    real function twice(x, y)
      real, intent(in) :: x, y
    end function twice
  end interface
end module outer
