module m
  type t
    integer, pointer :: th(:)
  end type t
contains
  function foo(b)
    type(t), intent(in) :: b
    integer :: foo(size(b%th))
    foo = 0
  end function foo
end module m
