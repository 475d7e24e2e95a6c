! Real misuses beside valid neighbours: a label no statement has, a format
! constant that is not character, and a control list on PRINT (a list
! right after the parenthesis reads as one too).
program p
  implicit none
  real :: var
  var = 1.5
  print 200, var
  print 100, var
  print 1.5, var
  print '(F8.3)', var
  write (*, 2.5) var
  write (*, '(F8.3)') var
  print (*, *) var
  print *, var
  print ('(F8.3)') var
  print ('(F8.3)'), var
100 format (F8.3)
end program p
