subroutine via_plain
  use plain_facade
  implicit none
  type(point) :: p
  p = 1.0
end subroutine via_plain
subroutine via_only
  use only_facade
  implicit none
  type(point) :: p
  p = 1.0
end subroutine via_only
subroutine via_only_only
  use only_facade, only: point, assignment(=)
  implicit none
  type(point) :: p
  p = 1.0
end subroutine via_only_only
subroutine via_public
  use public_facade
  implicit none
  type(point) :: p
  p = 1.0
end subroutine via_public
subroutine via_renamed
  use renamed_facade
  implicit none
  type(spot) :: p
  p = 1.0
end subroutine via_renamed
subroutine renamed_here
  use only_facade, only: pt => point, assignment(=)
  implicit none
  type(pt) :: p
  p = 1.0
end subroutine renamed_here
subroutine via_chain
  use chain_end
  implicit none
  type(point) :: p
  p = 1.0
end subroutine via_chain
program via_host
  use only_facade
  implicit none
  type(point) :: p
  call inner
contains
  subroutine inner
    p = 2.0
  end subroutine inner
end program via_host
subroutine own_only
  use geom, only: point, assignment(=)
  implicit none
  type(point) :: p
  p = 1.0
end subroutine own_only
subroutine via_extended
  use extended_facade
  implicit none
  type(point) :: p
  type(flag) :: f
  p = 1.0
  f = p
end subroutine via_extended
subroutine no_assignment
  use only_facade, only: point
  implicit none
  type(point) :: p
  p = 1.0
end subroutine no_assignment
subroutine type_only
  use type_only_facade
  implicit none
  type(point) :: p
  p = 1.0
end subroutine type_only
subroutine hidden
  use hidden_facade
  implicit none
  type(point) :: p
  p = 1.0
end subroutine hidden
