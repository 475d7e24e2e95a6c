! The host's v is REAL, its k a variable and its up a procedure of its own;
! each contained unit's USE brings the module's instead.
subroutine whole_use
  implicit none
  real :: v
  integer :: k
  v = 1.0
  k = 2
  call inner
  print *, v, k
contains
  subroutine inner
    use um
    type(tm) :: y
    y%i = k
    v = y
    w = v
    print *, v%i, w%i
  end subroutine inner
end subroutine whole_use

subroutine only_use
  implicit none
  real :: v
  v = 1.0
  call inner
  print *, v
contains
  subroutine inner
    use um, only: v, tm, up
    type(tm) :: y
    y%i = 1
    v = y
    call up(v)
    print *, v%i
  end subroutine inner
end subroutine only_use

subroutine renamed_use
  implicit none
  real :: v
  v = 1.0
  call inner
  print *, v
contains
  subroutine inner
    use um, only: mv => v, tm
    type(tm) :: y
    y%i = 2
    mv = y
    v = 2.0
    print *, mv%i, v
  end subroutine inner
end subroutine renamed_use

module host_mod
  implicit none
  real :: v
  real :: w
contains
  subroutine modproc
    use um
    type(tm) :: y
    y%i = 4
    v = y
    w = v
    call up(w)
  end subroutine modproc
  subroutine sibling
    v = 1.5
    w = v + 1.0
  end subroutine sibling
  subroutine with_body(f)
    interface
      subroutine f(x)
        use um, only: tm
        type(tm), intent(inout) :: x
      end subroutine f
    end interface
    v = 3.0
    call modproc
  end subroutine with_body
end module host_mod

subroutine nested_host
  use um, only: tm
  implicit none
  real :: v
  v = 1.0
  call inner
  print *, v
contains
  subroutine inner
    use um
    type(tm) :: y
    y%i = 5
    v = y
    print *, v%i
  end subroutine inner
end subroutine nested_host

subroutine twice_used
  use um
  implicit none
  type(tm) :: hx
  hx%i = 1
  call inner
  print *, hx%i, v%i
contains
  subroutine inner
    use um
    type(tm) :: y
    y = hx
    v = y
    hx = v
    w = hx
    call up(hx)
  end subroutine inner
end subroutine twice_used
