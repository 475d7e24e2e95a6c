subroutine s(a)
  integer a
  include "part.inc"
end subroutine s
