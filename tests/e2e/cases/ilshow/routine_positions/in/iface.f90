module iface
  implicit none
  public :: ext
  interface
    integer function ext(a)
      integer, intent(in) :: a
    end function ext
  end interface
end module iface
