module secrets
  type vault
    private
    integer :: secret
    real :: weight
  end type vault
  type box
    integer :: visible
  end type box
  type(vault) :: shared
contains
  subroutine seal(x, n)
    type(vault), intent(out) :: x
    integer, intent(in) :: n
    x%secret = n
    x = vault(n, 2.0)
  contains
    subroutine reseal
      x%weight = 1.0
    end subroutine reseal
  end subroutine seal
end module secrets
