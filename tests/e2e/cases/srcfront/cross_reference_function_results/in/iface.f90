program pi
  implicit none
  interface
    integer function ext(a)
      integer, intent(in) :: a
    end function ext
  end interface
  print *, ext(1)
end program pi
integer function ext(a)
  integer, intent(in) :: a
  ext = a
end function ext
