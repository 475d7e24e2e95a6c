module m
  interface operator(.plus.)
    include 'plus.inc'
  end interface
end module m
subroutine t
  include 'body.inc'
end subroutine t
