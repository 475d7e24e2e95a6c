module norms_a
  implicit none
  integer, parameter :: dp = kind(1.0d0)
  interface norm
     module procedure norm_vec
  end interface
  interface operator(.inv.)
     module procedure inv_real
  end interface
  interface operator(<)
     module procedure shorter
  end interface
  type word
     character(len=20) :: text
  end type word
  interface operator(//)
     module procedure word_cat
  end interface
  interface assignment(=)
     module procedure word_to_char
  end interface
contains
  real(dp) function norm_vec(v)
    real(dp), intent(in) :: v(:)
    norm_vec = sqrt(sum(v*v))
  end function norm_vec
  real(dp) function inv_real(x)
    real(dp), intent(in) :: x
    inv_real = 1.0_dp/x
  end function inv_real
  logical function shorter(a, b)
    type(word), intent(in) :: a, b
    shorter = len_trim(a%text) < len_trim(b%text)
  end function shorter
  function word_cat(a, b) result(c)
    type(word), intent(in) :: a, b
    type(word) :: c
    c%text = trim(a%text) // trim(b%text)
  end function word_cat
  subroutine word_to_char(s, w)
    character(len=*), intent(out) :: s
    type(word), intent(in) :: w
    s = w%text
  end subroutine word_to_char
end module norms_a
