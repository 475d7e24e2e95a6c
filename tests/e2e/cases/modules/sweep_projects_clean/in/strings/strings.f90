module strings
  implicit none
  include 'params.inc'
  private
  public :: maxlen, maxfields
  public :: to_upper, to_lower, split, trim_all, count_char, str_replace, is_digit, join
  interface count_char
     module procedure count_char_s, count_char_set
  end interface
contains
  function to_upper(s) result(r)
    character(len=*), intent(in) :: s
    character(len=len(s)) :: r
    integer :: i, c
    r = s
    do i = 1, len(s)
       c = iachar(s(i:i))
       if (c >= iachar('a') .and. c <= iachar('z')) r(i:i) = achar(c - 32)
    end do
  end function to_upper

  function to_lower(s) result(r)
    character(len=*), intent(in) :: s
    character(len=len(s)) :: r
    integer :: i
    r = s
    do i = 1, len(s)
       select case (s(i:i))
       case ('A':'Z')
          r(i:i) = achar(iachar(s(i:i)) + 32)
       case default
       end select
    end do
  end function to_lower

  logical function is_digit(ch)
    character, intent(in) :: ch
    is_digit = lge(ch, '0') .and. lle(ch, '9')
  end function is_digit

  subroutine split(line, fields, nf, delim)
    character(len=*), intent(in) :: line
    character(len=*), intent(out) :: fields(:)
    integer, intent(out) :: nf
    character, intent(in), optional :: delim
    character :: d
    integer :: i, start
    d = ' '
    if (present(delim)) d = delim
    nf = 0
    start = 1
    fields = ''
    do i = 1, len_trim(line) + 1
       if (i > len_trim(line) .or. line(i:i) == d) then
          if (i > start .and. nf < size(fields)) then
             nf = nf + 1
             fields(nf) = adjustl(line(start:i-1))
          end if
          start = i + 1
       end if
    end do
  end subroutine split

  function trim_all(s) result(r)
    character(len=*), intent(in) :: s
    character(len=len(s)) :: r
    integer :: i, j
    r = ' '
    j = 0
    do i = 1, len(s)
       if (scan(s(i:i), blanks) == 0) then
          j = j + 1
          r(j:j) = s(i:i)
       end if
    end do
  end function trim_all

  integer function count_char_s(s, c)
    character(len=*), intent(in) :: s
    character, intent(in) :: c
    integer :: i
    count_char_s = 0
    do i = 1, len(s)
       if (s(i:i) == c) count_char_s = count_char_s + 1
    end do
  end function count_char_s

  integer function count_char_set(s, set, back)
    character(len=*), intent(in) :: s, set
    logical, intent(in) :: back
    integer :: i
    count_char_set = 0
    do i = 1, len(s)
       if (verify(s(i:i), set, back) == 0) count_char_set = count_char_set + 1
    end do
  end function count_char_set

  function str_replace(s, old, new) result(r)
    character(len=*), intent(in) :: s, old, new
    character(len=maxlen) :: r
    integer :: k, pos
    r = s
    pos = 1
    do
       k = index(r(pos:), old)
       if (k == 0) exit
       k = k + pos - 1
       r = r(:k-1) // new // r(k+len(old):)
       pos = k + len(new)
       if (pos > len_trim(r)) exit
    end do
  end function str_replace

  function join(parts, sep) result(r)
    character(len=*), intent(in) :: parts(:), sep
    character(len=maxlen) :: r
    integer :: i
    r = ''
    do i = 1, size(parts)
       if (i == 1) then
          r = trim(parts(i))
       else
          r = trim(r) // sep // trim(parts(i))
       end if
    end do
  end function join
end module strings
