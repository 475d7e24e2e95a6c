! The host's v after the contained unit's USE: the module's type(tm).
program bad_use
  implicit none
  real :: v
  v = 1.0
  call inner
  print *, v
contains
  subroutine inner
    use um
    v = 2.0
    print *, v
  end subroutine inner
  subroutine other
    use um, only: v
    v = 3.0
  end subroutine other
end program bad_use
