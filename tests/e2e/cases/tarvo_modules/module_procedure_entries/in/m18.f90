! Entries typed by the IMPLICIT rules (IPEEK INTEGER), whose names the
! PUBLIC statement gives before CONTAINS.
module m18
  private
  public :: peek, peek_first, ipeek
contains
  function peek(x)
    peek = x
    return
  entry peek_first(x)
    peek_first = x + 1.0
    return
  entry ipeek(x)
    ipeek = nint(x)
  end function peek
end module m18
