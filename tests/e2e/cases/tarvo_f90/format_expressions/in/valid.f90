! Formats given by character expressions: a parenthesised constant joined
! to another, a variable joined to a constant, and a defined operator that
! returns CHARACTER with integer constants on both sides. Only an integer
! constant standing alone is a label.
module fmtops
  implicit none
  interface operator(.ip.)
     module procedure ipfmt
  end interface
contains
  function ipfmt(w, d) result(f)
    integer, intent(in) :: w, d
    character(len=8) :: f
    write (f, '(A,I1,A,I1,A)') '(F', w, '.', d, ')'
  end function ipfmt
end module fmtops

program p
  use fmtops
  implicit none
  character(len=8) :: fmtvar
  real :: var
  var = 1.5
  fmtvar = '(F8.3'
  print ('(') // 'A)', 'text'
  print ('(') // 'F8.3)', var
  read ('(') // 'F8.3)', var
  read ('(F8.3)'), var
  write (*, fmtvar // ')') var
  write (*, fmt=fmtvar // ')') var
  print 8.ip.3, var
  print 2.ip.8
  write (*, 8 .ip. 3) var
  print ('(F8.3)'), var
  print 100, var
  write (*, 100) var
100 format (F8.3)
end program p
