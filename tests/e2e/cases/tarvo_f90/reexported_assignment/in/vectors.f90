module vectors
  use kinds_mod, only: dp
  implicit none
  private
  public :: vector, matrix, assignment(=), operator(+), operator(*), norm, zero_vector
  type vector
    real(dp) :: c(3)
  end type vector
  type matrix
    real(dp) :: a(3,3)
  end type matrix
  type(vector), parameter :: zero_vector = vector((/0.0_dp, 0.0_dp, 0.0_dp/))
  interface assignment(=)
    module procedure vec_from_scalar, vec_from_array, array_from_vec, mat_from_scalar
  end interface
  interface operator(+)
    module procedure vec_add
  end interface
  interface operator(*)
    module procedure mat_vec, scal_vec
  end interface
contains
  subroutine vec_from_scalar(v, s)
    type(vector), intent(out) :: v
    real(dp), intent(in) :: s
    v%c = s
  end subroutine vec_from_scalar
  subroutine vec_from_array(v, a)
    type(vector), intent(out) :: v
    real(dp), intent(in) :: a(3)
    v%c = a
  end subroutine vec_from_array
  subroutine array_from_vec(a, v)
    real(dp), intent(out) :: a(3)
    type(vector), intent(in) :: v
    a = v%c
  end subroutine array_from_vec
  subroutine mat_from_scalar(m, s)
    type(matrix), intent(out) :: m
    real(dp), intent(in) :: s
    integer :: i
    m%a = 0.0_dp
    do i = 1, 3
      m%a(i,i) = s
    end do
  end subroutine mat_from_scalar
  function vec_add(x, y) result(z)
    type(vector), intent(in) :: x, y
    type(vector) :: z
    z%c = x%c + y%c
  end function vec_add
  function mat_vec(m, v) result(w)
    type(matrix), intent(in) :: m
    type(vector), intent(in) :: v
    type(vector) :: w
    w%c = matmul(m%a, v%c)
  end function mat_vec
  function scal_vec(s, v) result(w)
    real(dp), intent(in) :: s
    type(vector), intent(in) :: v
    type(vector) :: w
    w%c = s * v%c
  end function scal_vec
  function norm(v)
    type(vector), intent(in) :: v
    real(dp) :: norm
    norm = sqrt(sum(v%c**2))
  end function norm
end module vectors
