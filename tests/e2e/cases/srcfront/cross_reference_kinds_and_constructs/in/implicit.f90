module implicitfiles
  implicit character(len=8) (c)
  private cpriv
  public cpub
  target ctar
contains
  subroutine w(n, cio, cout, copt)
    intent(inout) :: cio
    intent(out) :: cout
    optional copt
    pointer cptr
    allocatable calloc(:)
    namelist /nl/ cnml
    dimension cdim(2)
    write (cpriv, '(i8)') n
    write (cpub, '(i8)') n
    write (ctar, '(i8)') n
    write (cio, '(i8)') n
    write (cout, '(i8)') n
    write (copt, '(i8)') n
    write (cptr, '(i8)') n
    write (calloc(1), '(i8)') n
    write (cnml, '(i8)') n
  contains
    subroutine inner
      write (cdim(2), '(i8)') n
    end subroutine inner
  end subroutine w
end module implicitfiles
