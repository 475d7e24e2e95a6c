      PROGRAM P
      IMPLICIT NONE
      %INCLUDE 'decl.inc'
      %LIST
      N = 2
      PRINT *, N
      END
