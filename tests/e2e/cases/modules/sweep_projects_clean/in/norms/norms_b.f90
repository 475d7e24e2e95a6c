module norms_b
  use norms_a
  implicit none
  interface norm
     module procedure norm_mat
  end interface
  interface operator(.inv.)
     module procedure inv_mat2
  end interface
contains
  real(dp) function norm_mat(a)
    real(dp), intent(in) :: a(:,:)
    norm_mat = sqrt(sum(a*a))
  end function norm_mat
  function inv_mat2(a) result(b)
    real(dp), intent(in) :: a(2,2)
    real(dp) :: b(2,2), det
    det = a(1,1)*a(2,2) - a(1,2)*a(2,1)
    b = reshape((/ a(2,2), -a(2,1), -a(1,2), a(1,1) /), (/ 2, 2 /)) * .inv. det
  end function inv_mat2
end module norms_b
