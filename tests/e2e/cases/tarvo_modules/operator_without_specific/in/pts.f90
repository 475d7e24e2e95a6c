module pts
  type pt
    integer :: x
  end type
  interface operator(+)
    module procedure addp
  end interface
contains
  function addp(a, b)
    type(pt), intent(in) :: a, b
    type(pt) :: addp
    addp%x = a%x + b%x
  end function
  subroutine shift(p)
    type(pt), intent(inout) :: p
    p = p + p
    p = p + 2
  end subroutine
end module
module ptint
  use pts
  interface operator(+)
    module procedure addi
  end interface
contains
  function addi(a, i)
    type(pt), intent(in) :: a
    integer, intent(in) :: i
    type(pt) :: addi
    addi%x = a%x + i
  end function
end module
