module algebra
  implicit none
  type vector
    real :: c(3)
  end type vector
  type label
    character(len=8) :: s
  end type label
  interface assignment(=)
    module procedure vec_from_real, real_from_vec, vec_from_label
  end interface
contains
  subroutine vec_from_real(v, r)
    type(vector), intent(out) :: v
    real, intent(in) :: r
    v%c = r
  end subroutine vec_from_real
  subroutine real_from_vec(r, v)
    real, intent(out) :: r
    type(vector), intent(in) :: v
    r = sqrt(sum(v%c**2))
  end subroutine real_from_vec
  subroutine vec_from_label(v, l)
    type(vector), intent(out) :: v
    type(label), intent(in) :: l
    v%c = len_trim(l%s)
  end subroutine vec_from_label
  subroutine in_module(l)
    type(label), intent(in) :: l
    type(vector) :: v
    real :: r
    v = 1.0
    r = v
    v = l
  end subroutine in_module
end module algebra
subroutine all_names
  use algebra
  implicit none
  type(vector) :: v
  type(label) :: l
  real :: r
  integer :: i
  l%s = 'abc'
  i = 2
  v = 2.0
  r = v
  v = l
  l = v
  v = i
end subroutine all_names
subroutine only_assignment
  use algebra, only: vector, assignment(=)
  implicit none
  type(vector) :: v
  real :: r
  v = 2.0
  r = v
end subroutine only_assignment
subroutine only_type
  use algebra, only: vector
  implicit none
  type(vector) :: v
  real :: r
  v = 2.0
  r = v
end subroutine only_type
subroutine renamed_type
  use algebra, only: vec => vector, assignment(=)
  implicit none
  type(vec) :: v
  real :: r
  v = 2.0
  call inside
contains
  subroutine inside
    v = r
    r = v
  end subroutine inside
end subroutine renamed_type
module more
  use algebra
  implicit none
  type flag
    logical :: on
  end type flag
  interface assignment(=)
    module procedure flag_from_vector
  end interface
contains
  subroutine flag_from_vector(f, v)
    type(flag), intent(out) :: f
    type(vector), intent(in) :: v
    real :: r
    r = v
    f%on = r > 0.0
  end subroutine flag_from_vector
end module more
program extended
  use more
  implicit none
  type(vector) :: v
  type(flag) :: f
  v = 1.0
  f = v
  call inner
contains
  subroutine inner
    interface assignment(=)
      subroutine flag_from_logical(f, l)
        use more, only: flag
        type(flag), intent(out) :: f
        logical, intent(in) :: l
      end subroutine flag_from_logical
    end interface
    f = .true.
    f = v
    v = 3.0
  end subroutine inner
end program extended
