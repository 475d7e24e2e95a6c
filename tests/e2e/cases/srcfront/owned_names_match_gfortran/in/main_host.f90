! A main program without IMPLICIT NONE and its internal procedures. The
! names the program uses itself are its own, wherever an internal
! procedure first meets them, and the internal procedures reach them by
! host association; a name that only an internal procedure uses is that
! procedure's own.
program survey
  real :: samples(4)
  data (samples(k), k = 1, 4) / 4 * 0.0 /
  total = 0.0
  do i = 1, 4
    read (*, *) x
    samples(i) = x
  end do
  call accumulate()
  call report()
  print *, total, n, scaled, peak(samples)
contains
  ! The host's names first met here in a statement-function body, as the
  ! DO variable, read, assigned and as an input item; J, the variable of
  ! an input implied DO, is this procedure's own.
  subroutine accumulate()
    half(v) = v / 2.0 + total
    do i = 1, 4
      total = total + samples(i)
    end do
    n = 4
    read (*, *) x, (samples(j), j = 1, 2)
    scaled = half(x)
  end subroutine accumulate
  ! Names the host never uses, first met in DATA, in a statement-function
  ! body, as an actual argument of CALL and of a function reference, as
  ! the DO variable and as an input item: this procedure's own.
  subroutine report()
    data width / 8.0 /
    wide(u) = u * width + margin
    call count_slot(m)
    print *, ratio(total, weight)
    do l = 1, m
      read (*, *) line
    end do
    print *, wide(total), line
  end subroutine report
  ! A name the host uses, declared here again: two variables.
  real function peak(a)
    real, intent(in) :: a(:)
    integer :: i
    peak = a(1)
    do i = 2, size(a)
      peak = max(peak, a(i))
    end do
  end function peak
end program survey

real function ratio(a, b)
  ratio = a / b
end function ratio
