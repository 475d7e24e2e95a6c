      PROGRAM FIX
      INCLUDE 'decl.inc'
      N = 0
      DO 10 I = 1, 3
   10 N = N + I
      CALL SHOW(N)
      CONTAINS
      SUBROUTINE SHOW(K)
      INTEGER K
      A(K) = REAL(K + N)
      PRINT *, A(K)
      END SUBROUTINE
      END
