program text_codes
  implicit none
  character(len=26), parameter :: alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'
  character :: letter
  integer :: k
  do k = 1, 3
    letter = 'XYZ'(k:k)
    print *, letter, index(alphabet, letter)
  end do
  print *, len('hello'(2:4)), '0123456789'(4:6)
  call show(2)
contains
  subroutine show(k)
    integer, intent(in) :: k
    character :: letter
    letter = alphabet(k:k)
    print *, letter
  end subroutine show
end program text_codes
