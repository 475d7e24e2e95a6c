! args: -M .
! Module procedures typed in front of FUNCTION, with declarations sized by
! LEN and KIND of their results and of ENTRY results, called with arguments
! of exactly those kinds and lengths.
module text_kinds
  implicit none
  integer, parameter :: wide = 2
contains
  real(wide) function scaled(x, factor)
    real(kind(scaled)), intent(in) :: x, factor
    scaled = x * factor
  end function scaled

  character(12) function label(n)
    integer, intent(in) :: n
    character(len(label)) :: buffer
    write (buffer, '(i12)') n
    label = adjustl(buffer)
  end function label

  integer(1) function clipped(n)
    integer(kind(clipped)), intent(in) :: n
    integer(kind(clipped)) :: limit
    limit = 100
    clipped = min(n, limit)
  end function clipped

  function first(x) result(r)
    real(wide), intent(in) :: x
    real(wide) :: r, s
    entry second(x) result(s)
    real(kind(s)) :: half
    half = 0.5_wide
    r = x
    return
  end function first

  character(8) function name_of(i)
    integer, intent(in) :: i
    character(8) :: alias_of
    entry alias_of(i)
    character(len(alias_of)) :: text
    write (text, '(i8)') i
    name_of = text
  end function name_of
end module text_kinds

! Without IMPLICIT NONE the result's name still has the type of its prefix,
! not the type its first letter implies.
module plain_kinds
contains
  real(2) function grow(x)
    real(kind(grow)), intent(in) :: x
    grow = x + 1
  end function grow

  integer(1) function count_of(c)
    character(*), intent(in) :: c
    integer(kind(count_of)) :: k
    k = len(c)
    count_of = k
  end function count_of
end module plain_kinds

program use_kinds
  use text_kinds
  use plain_kinds
  implicit none
  real(wide) :: a
  real(2) :: g
  integer(1) :: n
  character(12) :: t
  a = 3
  a = scaled(a, a)
  g = grow(a)
  n = 7
  n = clipped(n)
  n = count_of('abc')
  t = label(42)
  print *, a, g, n, t, first(a), second(a), name_of(1), alias_of(2)
end program use_kinds
