! Nested derived types given their values part by part in DATA statements;
! the parts lie apart in storage.
module mesh_data
  use precision
  implicit none
  type node
    integer :: id(2)
    real(sp) :: weight
  end type node
  type element
    type(node) :: corner(2)
    real(dp) :: area
  end type element
  type(element), save :: mesh(3)
  data mesh(1)%corner(1)%id / 1, 2 /
  data mesh(1)%corner(2)%weight / 0.5 /
  data mesh(2)%corner(1)%weight, mesh(2)%corner(2)%id(1) / 0.25, 7 /
  data mesh(3)%area / 1.5d0 /
contains
  real(dp) function total_area()
    integer :: k
    total_area = 0.0_dp
    do k = 1, size(mesh)
      total_area = total_area + mesh(k)%area
    end do
  end function total_area
end module mesh_data
