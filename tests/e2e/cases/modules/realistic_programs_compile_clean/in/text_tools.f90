! Character codes and empty substrings in constant expressions.
module text_tools
  implicit none
  integer, parameter :: high_code = ichar(achar(200))
  character(len=*), parameter :: digits = '0123456789'
  character(len=0), parameter :: nothing = digits(5:4)
  integer :: i
  character, parameter :: firsts(3) = (/ ('123'(i:1), i = 1, 3) /)
contains
  logical function is_digit(c)
    character, intent(in) :: c
    is_digit = index(digits, c) > 0 .and. len(nothing) == 0
  end function is_digit
end module text_tools
