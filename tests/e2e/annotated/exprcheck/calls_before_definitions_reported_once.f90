! A call placed before the procedure it calls is checked again once the
! whole file is read; what was reported of its actuals the first time (an
! internal procedure as an actual argument) is not reported a second time.
program p
  external ext
! expect(10): error: actual argument must not be name of an internal procedure
  call s(q)
  call s(ext)
contains
  subroutine q
  end subroutine q
end program p

subroutine s(x)
  external x
  call x
end subroutine s

subroutine ext
end subroutine ext
