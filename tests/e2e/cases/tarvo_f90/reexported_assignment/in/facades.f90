module plain_facade
  use geom
end module plain_facade
module only_facade
  use geom, only: point, assignment(=)
end module only_facade
module public_facade
  use geom
  implicit none
  private
  public :: point, assignment(=)
end module public_facade
module renamed_facade
  use geom, only: spot => point, assignment(=)
end module renamed_facade
module chain_facade
  use only_facade, only: point, assignment(=)
end module chain_facade
module chain_end
  use chain_facade
end module chain_end
module extended_facade
  use geom, only: point, assignment(=)
  implicit none
  type flag
    logical :: on
  end type flag
  interface assignment(=)
    module procedure f_from_p
  end interface
contains
  subroutine f_from_p(f, p)
    type(flag), intent(out) :: f
    type(point), intent(in) :: p
    f%on = p%x > 0.0
  end subroutine f_from_p
end module extended_facade
module host_module
  use only_facade, only: point, assignment(=)
  implicit none
contains
  subroutine set(p)
    type(point), intent(out) :: p
    p = 1.0
  end subroutine set
end module host_module
module type_only_facade
  use geom, only: point
end module type_only_facade
module hidden_facade
  use geom, only: point, assignment(=)
  private :: assignment(=)
end module hidden_facade
