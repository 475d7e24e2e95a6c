subroutine two_modules
  use nest_a
  use nest_same, only: t_same => t, d_same => deep
  use nest_name, only: t_name => t, d_name => deep
  use nest_type, only: t_type => t, d_type => deep
  use nest_kind, only: t_kind => t, d_kind => deep
  use nest_bounds, only: t_bounds => t, d_bounds => deep
  use nest_rank, only: t_rank => t, d_rank => deep
  use nest_pointer, t_pointer => t, d_pointer => deep
  use nest_order, t_order => t, d_order => deep
  implicit none
  type(t) :: va
  type(deep) :: da
  type(t_same) :: vs
  type(d_same) :: ds
  type(t_name) :: vn
  type(d_name) :: dn
  type(t_type) :: vt
  type(d_type) :: dt
  type(t_kind) :: vk
  type(d_kind) :: dk
  type(t_bounds) :: vb
  type(d_bounds) :: db
  type(t_rank) :: vr
  type(d_rank) :: dr
  type(t_pointer) :: vp
  type(d_pointer) :: dp
  type(t_order) :: vo
  type(d_order) :: dd
  va = vs
  vs = va
  da = ds
  ds = da
  va = vn
  vn = va
  da = dn
  dn = da
  va = vt
  vt = va
  dt = da
  va = vk
  dk = da
  vb = va
  db = da
  va = vr
  da = dr
  vp = va
  dp = da
  va = vo
  dd = da
end subroutine two_modules
subroutine only_renames
  use nest_a, only: t_a => t, d_a => deep
  use nest_name, only: t_name => t, d_name => deep
  use nest_same, only: t_same => t, d_same => deep
  implicit none
  type(t_a) :: va
  type(d_a) :: da
  type(t_name) :: vn
  type(d_name) :: dn
  type(t_same) :: vs
  type(d_same) :: ds
  vn = va
  da = dn
  va = vs
  ds = da
end subroutine only_renames
subroutine relayed
  use nest_relay
  use nest_a
  implicit none
  type(t) :: va
  type(deep) :: da
  type(tr) :: vr
  type(dr) :: dr2
  va = vr
  dr2 = da
end subroutine relayed
subroutine defined
  use nest_assign
  use nest_same, only: d_same => deep
  use nest_name, only: d_name => deep
  implicit none
  type(t) :: va
  type(d_same) :: ds
  type(d_name) :: dn
  va = ds
  va = dn
end subroutine defined
module nest_home
  implicit none
  type in
    sequence
    integer :: k
    real :: w(2)
  end type in
  type t
    sequence
    type(in) :: c
  end type t
  type(t) :: vh
contains
  subroutine home_same
    type in
      sequence
      integer :: k
      real :: w(2)
    end type in
    type t
      sequence
      type(in) :: c
    end type t
    type(t) :: l
    l = vh
  end subroutine home_same
  subroutine home_order
    type in
      sequence
      real :: w(2)
      integer :: k
    end type in
    type t
      sequence
      type(in) :: c
    end type t
    type(t) :: l
    vh = l
  end subroutine home_order
end module nest_home
program nest_unit
  use nest_a
  implicit none
  type(t) :: va
  type(deep) :: da
  va%c%k = 1
  call same
  call names
  call inner_use
  call pointers
contains
  subroutine same
    type in
      sequence
      integer :: k
      real :: w(2)
    end type in
    type t
      sequence
      type(in) :: c
    end type t
    type deep
      sequence
      type(t) :: d
    end type deep
    type(t) :: l
    type(deep) :: ld
    l = va
    da = ld
  end subroutine same
  subroutine names
    type in
      sequence
      integer :: j
      real :: w(2)
    end type in
    type t
      sequence
      type(in) :: c
    end type t
    type deep
      sequence
      type(t) :: d
    end type deep
    type(t) :: l
    type(deep) :: ld
    l = va
    da = ld
  end subroutine names
  subroutine inner_use
    use nest_name, only: t_name => t, d_name => deep
    type(t_name) :: vn
    type(d_name) :: dn
    vn = va
    da = dn
  end subroutine inner_use
  subroutine pointers
    type in
      sequence
      integer, pointer :: k
      real :: w(2)
    end type in
    type t
      sequence
      type(in) :: c
    end type t
    type(t) :: l
    va = l
  end subroutine pointers
end program nest_unit
module nest_mix
  use nest_a
  use nest_name, only: t_name => t, d_name => deep
  implicit none
end module nest_mix
subroutine mixed
  use nest_mix
  implicit none
  type(t) :: va
  type(t_name) :: vn
  type(deep) :: da
  type(d_name) :: dn
  va = vn
  dn = da
end subroutine mixed
module nest_mix2
  use nest_name, only: t_name => t, d_name => deep
  use nest_a
  implicit none
end module nest_mix2
subroutine mixed2
  use nest_mix2
  implicit none
  type(t) :: va
  type(t_name) :: vn
  type(deep) :: da
  type(d_name) :: dn
  va = vn
  dn = da
end subroutine mixed2
subroutine mixed3
  use nest_name, only: t_name => t, d_name => deep
  use nest_same, only: t_same => t
  use nest_a
  implicit none
  type(t) :: va
  type(t_name) :: vn
  type(t_same) :: vs
  type(deep) :: da
  type(d_name) :: dn
  va = vn
  dn = da
  vs = va
  vn = vs
end subroutine mixed3
