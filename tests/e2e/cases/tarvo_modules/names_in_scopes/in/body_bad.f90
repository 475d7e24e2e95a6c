! An interface body does not see its host: the host's type PAIR is not
! there without a USE of its module.
module hb
  implicit none
  type pair
    integer :: a, b
  end type pair
contains
  subroutine apply(f)
    interface
      subroutine f(p)
        type(pair), intent(inout) :: p
      end subroutine f
    end interface
    type(pair) :: q
    q = pair(1, 2)
    call f(q)
  end subroutine apply
end module hb
